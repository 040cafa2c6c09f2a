/*
 * Checks the protobuf schemas in the generated descriptor pool: which files are registered, that
 * none of them imports another, and how many top-level messages and enums config.proto declares.
 */
#include "Protobuf/RTSSchemaRegistry.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

TEST(RTSSchemaRegistryTest, TheFourSchemasAreRegisteredUnderTheirOwnNames) {
    const std::vector<std::string> expected = {"audio.proto", "config.proto", "triggers.proto",
                                               "VisualUnits.proto"};
    EXPECT_EQ(Quarvel::RTSSchemaRegistry::registeredFiles(), expected);
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    for (const std::string& name : expected) {
        const auto* file = pool->FindFileByName(name);
        // Must be an ASSERT: the next line dereferences file, so a missing schema has to end the
        // test here.
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(file->dependency_count(), 0) << name;
    }
    EXPECT_EQ(pool->FindFileByName("config.proto")->message_type_count(), 27);
    EXPECT_EQ(pool->FindFileByName("config.proto")->enum_type_count(), 21);
    EXPECT_NE(pool->FindMessageTypeByName("RTSEditor.RTSVisualUnitsFile"), nullptr);
}
