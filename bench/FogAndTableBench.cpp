// The fog of war's once-a-second update with a full army over the fixture base: every
// covered point of the cloud measured against the sight of each of 60 riflemen spread
// over the base; and a list reload of 120 rows. Each is printed as a share of the 25 ms
// frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "App/QVGameWiring.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "Model/QVAcademy.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/IQVTableViewModel.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVVoObject.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "support/ScratchFolder.h"

#include "RatioReporter.h"

namespace {

using namespace Quarvel;

constexpr double kFrameSeconds = 0.025;
constexpr int kRiflemen = 60;
constexpr int kRows = 120;

const char* kFixtureBase = R"([
    {"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
    {"id": 3, "t": 2, "l": 2, "x": 20, "y": 10}, {"id": 4, "t": 3, "l": 2, "x": 10, "y": 16},
    {"id": 5, "t": 7, "l": 1, "x": 14, "y": 16}, {"id": 6, "t": 6, "l": 1, "x": 18, "y": 16},
    {"id": 7, "t": 52, "l": 1, "x": 24, "y": 10}, {"id": 8, "t": 54, "l": 2, "x": 24, "y": 14},
    {"id": 9, "t": 50, "l": 1, "x": 2, "y": 2}, {"id": 10, "t": 50, "l": 1, "x": 4, "y": 2}])";

// The fixture base under fog with the army on the field, made once for the run.
QVMaskBlackLayer* fogOverTheBase() {
    static QVMaskBlackLayer* fog = nullptr;
    if (fog) return fog;
    testsupport::useRunFolders();
    // The game's seams, installed as the launcher installs them before the game starts.
    Quarvel::installGameWiring();
    RTSConfiguration::shared()->load();
    QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
    QVLanguage::shared()->init();
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    QVData* base = QVJson::decode(kFixtureBase);
    QVEntityManager::shared()->setup(base, nullptr, nullptr);
    base->release();
    QVAcademy::shared()->setLevel(201, 3, false);   // the widest fog: 5 points around each fog building
    // Riflemen in a 10 x 6 block over the base, their sight reaching parts of the cloud.
    for (int i = 0; i < kRiflemen; ++i) {
        const platform::Vec2 at = RTSDirector::getInstance()->gridToLayer(
            platform::Vec2(static_cast<float>(4 + (i % 10) * 3), static_cast<float>(2 + (i / 10) * 5)), 40);
        QVData* record = QVJson::decode(R"({"t": "302", "c": 1})");
        record->set("id", 1000 + i);
        record->set("x", static_cast<double>(at.x));
        record->set("y", static_cast<double>(at.y));
        RTSUnitFactory::shared()->create(RTSGame::shared()->getAttackPlayer(), record, true, 0, 0);
        record->release();
    }
    platform::Scene* scene = platform::Scene::create();
    scene->retain();
    scene->onEnter();
    fog = QVMaskBlackLayer::create();
    scene->addChild(fog);
    return fog;
}

void BM_FogUpdateFullArmy(benchmark::State& state) {
    QVMaskBlackLayer* fog = fogOverTheBase();
    size_t covered = 0;
    size_t opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fog->setup();
        covered = fog->getCoveredPoints().size();
        state.ResumeTiming();
        fog->update();
        state.PauseTiming();
        opened = covered - fog->getCoveredPoints().size();
        state.ResumeTiming();
    }
    state.counters["covered_points"] = static_cast<double>(covered);
    state.counters["opened_points"] = static_cast<double>(opened);
    state.counters["sight_units"] = kRiflemen;
}
BENCHMARK(BM_FogUpdateFullArmy)->Unit(benchmark::kMicrosecond);

// A row showing its row object's name.
class NameCell : public QVTableViewItem {
public:
    static NameCell* create() { return platform::createAutoreleased<NameCell>(); }
    bool init() override {
        if (!QVTableViewItem::init()) return false;
        label_ = platform::Label::createWithSystemFont("", "Helvetica", 16);
        addChild(label_);
        return true;
    }
    void onUpdate() override { label_->setString(getVoObject() ? getVoObject()->name : ""); }

private:
    platform::Label* label_ = nullptr;
};

class Rows : public IQVTableViewModel {
public:
    Rows() {
        for (int i = 0; i < kRows; ++i) {
            QVVoObject* vo = new QVVoObject();
            vo->name = "row " + std::to_string(i);
            setRow(i, vo);
        }
    }
};

void BM_TableReload120Rows(benchmark::State& state) {
    static Rows rows;
    QVTableTemplate<NameCell>* table = QVTableTemplate<NameCell>::create();
    table->retain();
    table->setDirection(1);
    table->setViewSize(800, 360);
    table->setDefaultCellSize(395, 60);
    table->setNumberOfCellsInTableView(kRows);
    table->setTableViewModel(&rows);
    table->setUpTable(2);
    for (auto _ : state) table->reloadData();
    state.counters["cells_drawn"] = static_cast<double>(table->getTableViewControl()->getCellsUsed().size());
    table->release();
}
BENCHMARK(BM_TableReload120Rows)->Unit(benchmark::kMicrosecond);

} // namespace

// Prints each case's share of the 25 ms frame.
int main(int argc, char** argv) {
    return Quarvel::bench::runWithSummary(argc, argv, [](const Quarvel::bench::RatioReporter& times) {
        for (const std::string& name : times.names()) {
            std::printf("%s / 25 ms frame: %.4f\n", name.c_str(), times.seconds(name) / kFrameSeconds);
        }
    });
}
