/*
 * Checks a table built from a cell template: grid layout, scrolling, recycled cells and the row
 * models behind it. One helper configures and shows a table; the tests then move its content
 * offset and look at the cells it holds. A row's text travels from the model's row object through
 * the cell's update hook into a label. In vertical tables y counts upwards from the bottom of the
 * content, so row 0 has the largest y, and a list showing its top has an offset of view height
 * minus content height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Platform/Draw/Label.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "View/Core/IQVTableViewModel.h"
#include "View/Core/QVRanksTableModel.h"
#include "View/Core/QVRulesTableModel.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVVoObject.h"
#include "support/UIWorld.h"

using namespace Quarvel;

namespace {

// A row that shows its row object's name and counts what happens to it.
class NameCell : public QVTableViewItem {
public:
    static NameCell* create() { return platform::createAutoreleased<NameCell>(); }
    bool init() override {
        if (!QVTableViewItem::init()) return false;
        label = platform::Label::createWithSystemFont("", "Helvetica", 12);
        addChild(label);
        return true;
    }
    // A missing row object must still write an empty string. A recycled cell keeps its label, so
    // skipping the call would leave the previous row's text on show.
    void onUpdate() override { label->setString(getVoObject() ? getVoObject()->name : ""); }
    void onCellTouched(int row) override { touched.push_back(row); }
    platform::Label* label = nullptr;
    std::vector<int> touched;
};

class NameModel : public IQVTableViewModel {
public:
    void add(int row, const std::string& name) {
        QVVoObject* vo = new QVVoObject();
        vo->name = name;
        setRow(row, vo);
    }
};

using NameTable = QVTableTemplate<NameCell>;

class QVTableTemplateTest : public testsupport::UITest {
protected:
    // A template of COUNT rows of W x H in a view of VW x VH, shown in the scene.
    NameTable* makeTable(int count, int w, int h, int vw, int vh, int direction, unsigned columns = 1) {
        // Sizes, count and model are given before setUpTable() builds the view from them.
        // Direction 1 stacks the lines of cells downwards, 0 places them side by side.
        NameTable* table = NameTable::create();
        table->setDirection(direction);
        table->setViewSize(vw, vh);
        table->setDefaultCellSize(w, h);
        table->setNumberOfCellsInTableView(static_cast<unsigned>(count));
        table->setTableViewModel(&model_);
        table->setUpTable(columns);
        scene_->addChild(table);
        return table;
    }
    static NameCell* cellOf(NameTable* table, int row) {
        // Gives null when no table view exists yet and also when the row is out of sight and so
        // has no cell.
        return dynamic_cast<NameCell*>(table->getTableView() ? static_cast<platform::TableView*>(table->getTableView())
                                                                       ->cellAtIndex(row)
                                                                 : nullptr);
    }
    NameModel model_;
};

} // namespace

TEST_F(QVTableTemplateTest, AGridOfFiveInTwoColumnsLaysOutThreeRowsFromTheTop) {
    // Five cells in two columns need 3 lines, and 3 x 128 = 384. A column is 800 / 2 = 400 wide,
    // which leaves 5 spare; half of that, 2.5, is added once at the left, so column 1 starts at
    // 2.5 + 395 = 397.5. Row 0 sits at 384 - 128 = 256, and the offset is 360 - 384 = -24.
    NameTable* table = makeTable(5, 395, 128, 800, 360, 1, 2);
    QVTableViewControl* grid = table->getTableViewControl();
    EXPECT_FLOAT_EQ(800, grid->getContentSize().width);
    EXPECT_FLOAT_EQ(384, grid->getContentSize().height);
    EXPECT_FLOAT_EQ(2.5f, grid->offsetFromIndex(0).x);
    EXPECT_FLOAT_EQ(397.5f, grid->offsetFromIndex(1).x);
    EXPECT_FLOAT_EQ(256, grid->offsetFromIndex(1).y) << "row 0 at the top";
    EXPECT_FLOAT_EQ(0, grid->offsetFromIndex(4).y);
    EXPECT_FLOAT_EQ(-24, grid->getContentOffset().y) << "the list shows its top";
    ASSERT_NE(nullptr, cellOf(table, 0));
    EXPECT_FLOAT_EQ(397.5f, cellOf(table, 1)->getPositionX());
    EXPECT_EQ(-601, grid->getTouchPriority());
    ASSERT_NE(nullptr, grid->getTouchListener());
    EXPECT_FALSE(grid->getTouchListener()->isSwallowTouches());
    EXPECT_EQ(-600, cellOf(table, 0)->getElementTouchPriority());
}

TEST_F(QVTableTemplateTest, IndexFromOffsetAndBackInBothDirections) {
    struct Case { int direction; unsigned columns; int count; };
    const Case cases[] = {{1, 2, 5}, {0, 2, 5}, {1, 1, 6}, {0, 1, 6}, {1, 3, 7}, {0, 3, 7}};
    for (const Case& c : cases) {
        NameTable* table = makeTable(c.count, 100, 50, 300, 150, c.direction, c.columns);
        QVTableViewControl* view = table->getTableViewControl();
        for (int i = 0; i < c.count; ++i) {
            const platform::Vec2 origin = view->offsetFromIndex(i);
            // An origin can lie on the edge shared with a neighbouring cell, so the point is moved
            // by (1, 1) to fall clearly inside one cell.
            EXPECT_EQ(i, view->indexFromOffset(origin + platform::Vec2(1, 1)))
                << "direction " << c.direction << " columns " << c.columns << " cell " << i;
        }
    }
    NameTable* horizontal = makeTable(5, 100, 50, 300, 150, 0, 2);
    EXPECT_FLOAT_EQ(100, horizontal->getTableViewControl()->offsetFromIndex(3).x);
    EXPECT_FLOAT_EQ(50 + 12.5f, horizontal->getTableViewControl()->offsetFromIndex(3).y);
    EXPECT_FLOAT_EQ(300, horizontal->getTableViewControl()->getContentSize().width);
}

TEST_F(QVTableTemplateTest, ColumnCountTakesEffectAtTheNextReload) {
    NameTable* table = makeTable(5, 395, 128, 800, 360, 1);
    QVTableViewControl* view = table->getTableViewControl();
    EXPECT_FLOAT_EQ(640, view->getContentSize().height);
    // The new column count leaves the layout alone at first: 5 x 128 = 640 stands until
    // reloadData() works it out again as 3 x 128 = 384.
    view->setColCount(2);
    EXPECT_FLOAT_EQ(640, view->getContentSize().height);
    view->reloadData();
    EXPECT_FLOAT_EQ(384, view->getContentSize().height);
    EXPECT_FLOAT_EQ(397.5f, cellOf(table, 1)->getPositionX());
}

TEST_F(QVTableTemplateTest, ATutorialPromptStopsScrollingButNotTaps) {
    NameTable* table = makeTable(10, 300, 50, 300, 150, 1);
    QVTableViewControl* view = table->getTableViewControl();
    const float top = view->getContentOffset().y;
    // Ten rows of 50 in a 150-high view start at 150 - 500 = -350. The point (150, 125) is then
    // 475 up the content, inside row 0, which spans 450 to 500.
    ASSERT_FLOAT_EQ(-350, top);
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(30001, "3");
    touchDown(platform::Vec2(150, 125));
    platform::TouchDispatcher::shared().touchesMoved({{1, UITest::view(platform::Vec2(150, 155))}});
    touchUp(platform::Vec2(150, 155));
    EXPECT_FLOAT_EQ(top, view->getContentOffset().y) << "the arrow stays on its target";
    tap(platform::Vec2(150, 125));
    ASSERT_NE(nullptr, cellOf(table, 0));
    // The single entry also shows that the blocked drag before it was not taken as a tap.
    EXPECT_EQ(std::vector<int>{0}, cellOf(table, 0)->touched) << "row 0 at the top still takes a tap";

    // The prompt is shared state, so it is cleared before the same drag is repeated. This time the
    // 30 points of movement go into the offset: -350 + 30 = -320.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
    touchDown(platform::Vec2(150, 125));
    platform::TouchDispatcher::shared().touchesMoved({{1, UITest::view(platform::Vec2(150, 155))}});
    touchUp(platform::Vec2(150, 155));
    EXPECT_FLOAT_EQ(top + 30, view->getContentOffset().y);
    EXPECT_EQ(std::vector<int>{0}, cellOf(table, 0)->touched) << "a drag is no tap";
}

TEST_F(QVTableTemplateTest, ACellRecycledFromRowThreeShowsRowSeven) {
    for (int i = 0; i < 10; ++i) model_.add(i, "unit " + std::to_string(i));
    NameTable* table = makeTable(10, 300, 50, 300, 100, 1);
    QVTableViewControl* view = table->getTableViewControl();
    // At the starting offset of 100 - 500 = -400, rows 0 and 1 fill the view and row 2 touches its
    // lower edge, which makes 3 cells.
    EXPECT_EQ(3u, view->getCellsUsed().size()) << "only the rows in sight have a cell";
    view->setContentOffset(platform::Vec2(0, -250));   // rows 3 to 5
    NameCell* third = cellOf(table, 3);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ("unit 3", third->label->getString());
    view->setContentOffset(platform::Vec2(0, -50));    // rows 7 to 9
    EXPECT_EQ(nullptr, cellOf(table, 3));
    // Rows 3 to 5 leave in one jump and free their cells in that order, so row 7, the first to be
    // filled, gets the cell that row 3 had.
    EXPECT_EQ(third, cellOf(table, 7)) << "the first cell to leave is the first to come back";
    EXPECT_EQ("unit 7", third->label->getString());
    EXPECT_EQ(7, third->getRowIndex());
    EXPECT_EQ(model_.getVoByIndex(7), third->getVoObject());
    EXPECT_EQ(third, table->getCellAtIndex(7));
    EXPECT_EQ(nullptr, table->getCellAtIndex(3)) << "no cell shown and none queued";
}

TEST_F(QVTableTemplateTest, ReusesTheSameCellObjects) {
    NameTable* table = makeTable(30, 300, 50, 300, 100, 1);
    QVTableViewControl* view = table->getTableViewControl();
    // This is a copy, because the list of used cells changes with scrolling. At -600 the view
    // shows rows 16 to 18, none of which had a cell before, so a match means a reused object.
    std::vector<platform::TableViewCell*> first = view->getCellsUsed();
    view->setContentOffset(platform::Vec2(0, -600));
    for (platform::TableViewCell* cell : view->getCellsUsed())
        EXPECT_NE(first.end(), std::find(first.begin(), first.end(), cell)) << "row " << cell->getIdx();
}

TEST_F(QVTableTemplateTest, ModelRowsAndEmptyRows) {
    model_.add(0, "first");
    model_.add(2, "third");
    // The count is the number of stored rows, not the highest row plus one. With rows 0 and 2 it
    // is 2, so row 2 is out of range even though an object was stored there.
    EXPECT_EQ(2, model_.getCount());
    EXPECT_EQ(nullptr, model_.getVoByIndex(2)) << "at the count";
    EXPECT_EQ(nullptr, model_.getVoByIndex(1)) << "absent inside the range";
    EXPECT_EQ("first", model_.getVoByIndex(0)->name);
    NameTable* table = makeTable(3, 300, 50, 300, 150, 1);
    EXPECT_EQ("first", cellOf(table, 0)->label->getString());
    EXPECT_EQ("", cellOf(table, 1)->label->getString()) << "a null row draws empty";
    EXPECT_EQ(0, cellOf(table, 0)->getType()) << "the table's type";
    model_.clear();
    EXPECT_EQ(0, model_.getCount());
}

TEST_F(QVTableTemplateTest, RowSizesOverrideTheDefault) {
    NameTable* table = makeTable(3, 300, 50, 300, 150, 1);
    table->setCellSize(1, 300, 80);
    // Setting a row twice keeps the later size, so the height after the reload is 50 + 90 + 50 =
    // 190. Row -1 has no size of its own and gets the default.
    table->setCellSize(1, 300, 90);
    EXPECT_FLOAT_EQ(90, table->cellSizeForTable(nullptr, 1).height);
    EXPECT_FLOAT_EQ(50, table->cellSizeForTable(nullptr, -1).height);
    table->reloadData();
    EXPECT_FLOAT_EQ(190, table->getTableViewControl()->getContentSize().height);
    EXPECT_EQ(nullptr, NameTable::create()->getCellAtIndex(0)) << "no table, no cell";
}

TEST_F(QVTableTemplateTest, RecordModelsHaveARowPerElement) {
    QVData* list = QVJson::decode(R"([{"id": 4, "name": "Ada", "icon": "4_lv1.png"}, {"id": 9}])");
    QVRanksTableModel ranks;
    ranks.initData(list);
    ASSERT_EQ(2, ranks.getCount());
    EXPECT_EQ(4, ranks.getVoByIndex(0)->id);
    EXPECT_EQ("Ada", ranks.getVoByIndex(0)->name);
    EXPECT_EQ("4_lv1.png", ranks.getVoByIndex(0)->icon);
    EXPECT_EQ(list->getItem(1), ranks.getVoByIndex(1)->data);
    QVRulesTableModel rules;
    rules.initData(list);
    EXPECT_EQ(2, rules.getCount());
    list->release();
    QVData* object = QVJson::decode(R"({"id": 4})");
    ASSERT_NE(nullptr, object);
    // The model still has two rows from the list here, so a count of 0 shows that input without an
    // array also clears the old rows.
    rules.initData(object);
    EXPECT_EQ(0, rules.getCount()) << "no array, no rows";
    rules.initData(nullptr);
    EXPECT_EQ(0, rules.getCount());
    object->release();
}
