/*
 * Checks the table that links the names in a screen's layout to the node pointers of its class. A
 * screen adds each name with the address of a field, find gives that address back, and bind writes
 * a node through it. The first registration of a name wins, and names must match exactly,
 * including case.
 */
#include "View/Core/QVMemberTable.h"

#include <gtest/gtest.h>

#include "Platform/Scene/Node.h"

namespace Quarvel {
namespace {

struct Fields {
    platform::Node* close = nullptr;
    // Stays null throughout, which shows that a refused registration is never written to.
    platform::Node* secondClose = nullptr;
    platform::Node* title = nullptr;
    platform::Node* desc = nullptr;
};

// The table a screen lists: a name given twice keeps its first field.
void listInto(QVMemberTable& table, Fields& fields) {
    EXPECT_TRUE(table.add("btnClose", &fields.close));
    EXPECT_FALSE(table.add("btnClose", &fields.secondClose));
    EXPECT_TRUE(table.add("lblTitle", &fields.title));
    EXPECT_TRUE(table.add("LBLDESC", &fields.desc));
}

TEST(QVMemberTableTest, FindsTheFieldListedFirstUnderExactlyThatName) {
    QVMemberTable table;
    Fields fields;
    listInto(table, fields);
    const struct {
        const char* name;
        platform::Node** expected;
    } rows[] = {
        {"btnClose", &fields.close},   // not the second registration's field
        {"lblTitle", &fields.title},
        {"LBLDESC", &fields.desc},
        {"lbldesc", nullptr},          // names are case-sensitive
        {"btnReturn", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows) EXPECT_EQ(row.expected, table.find(row.name)) << row.name;
}

TEST(QVMemberTableTest, BindPutsTheNodeIntoItsFieldHoldingNoReference) {
    QVMemberTable table;
    Fields fields;
    listInto(table, fields);
    platform::Node* node = platform::Node::create();
    // The table stores a plain pointer without retaining it, so a bound field is valid only as
    // long as something else keeps the node alive.
    const unsigned references = node->getReferenceCount();

    EXPECT_TRUE(table.bind("btnClose", node));
    EXPECT_EQ(node, fields.close);
    EXPECT_EQ(nullptr, fields.secondClose);
    EXPECT_EQ(references, node->getReferenceCount());

    EXPECT_FALSE(table.bind("btnReturn", node));   // not listed: no field changes
    EXPECT_EQ(nullptr, fields.title);
    EXPECT_EQ(nullptr, fields.desc);

    // Binding null still counts as a success, because the name is listed, and it clears the field.
    EXPECT_TRUE(table.bind("btnClose", nullptr));
    EXPECT_EQ(nullptr, fields.close);
}

} // namespace
} // namespace Quarvel
