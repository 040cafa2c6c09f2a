// The chat panel's table shown from the chat model's cached messages: 1000 messages of
// the world channel, which the model keeps without a cap, against 50 (the baseline of the
// same run) and against the 25 ms frame. Each showing builds the rows' model from the
// cache, measures every row's height and reloads the table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Model/QVChatModel.h"
#include "View/Dlg/QVChatUIModel.h"
#include "Model/QVVoChatMessage.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVChatDlg.h"
#include "support/ScratchFolder.h"

#include "RatioReporter.h"

namespace {

using namespace Quarvel;

constexpr double kFrameSeconds = 0.025;
constexpr int kBaselineMessages = 50;
constexpr int kManyMessages = 1000;

// The panel open on the world channel over a running scene, made once for the run.
QVChatDlg* openPanel() {
    static QVChatDlg* panel = nullptr;
    if (panel) return panel;
    testsupport::useRunFolders();
    QVDevice::setStartParameters("{\"Language\":\"en\"}");
    QVLanguage::shared()->init();
    QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
    platform::Director& director = platform::Director::shared();
    platform::Scene* scene = platform::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0.025f);
    scene->addChild(QVUILayers::shared());
    QVChatDlg::currentChannel = QV_CHAT_CHANNEL_WORLD;
    panel = QVChatDlg::shared();
    panel->openDialog(false);
    return panel;
}

// The world channel's cache holds COUNT messages, every fourth of a union member and
// every seventh long enough to wrap over several lines.
void cacheMessages(int count) {
    std::vector<QVVoChatMessage*>& list = QVChatModel::shared()->getList(QV_CHAT_CHANNEL_WORLD);
    for (QVVoChatMessage* message : list) message->release();
    list.clear();
    for (int i = 0; i < count; ++i) {
        auto* message = new QVVoChatMessage();
        message->channel = QV_CHAT_CHANNEL_WORLD;
        message->userId = 100 + i % 13;
        message->label = "player" + std::to_string(message->userId);
        message->content = i % 7 == 0 ? "a longer message that takes the whole width of the row and wraps onto more lines "
                                        "than one, as players write when they look for a union"
                                      : "hello " + std::to_string(i);
        message->f = i % 4 == 0 ? 1 + i % 32 : 0;
        message->unionName = message->f ? "Wolves" : "";
        list.push_back(message);
    }
}

void showCached(benchmark::State& state, int count) {
    QVChatDlg* panel = openPanel();
    cacheMessages(count);
    panel->showTable();
    for (auto _ : state) panel->showTable();
    QVChatUIModel* rows = panel->getModel(QV_CHAT_CHANNEL_WORLD);
    state.counters["rows"] = rows ? rows->getCount() : 0;
}

void BM_ChatShowTable50(benchmark::State& state) { showCached(state, kBaselineMessages); }
BENCHMARK(BM_ChatShowTable50)->Unit(benchmark::kMicrosecond);

void BM_ChatShowTable1000(benchmark::State& state) { showCached(state, kManyMessages); }
BENCHMARK(BM_ChatShowTable1000)->Unit(benchmark::kMicrosecond);

} // namespace

// Prints the 1000 messages against the 50 of the same run, and each against the frame.
int main(int argc, char** argv) {
    return Quarvel::bench::runWithSummary(argc, argv, [](const Quarvel::bench::RatioReporter& times) {
        for (const std::string& name : times.names()) {
            std::printf("%s / 25 ms frame: %.4f\n", name.c_str(), times.seconds(name) / kFrameSeconds);
        }
        const double baseline = times.seconds("BM_ChatShowTable50");
        const double many = times.seconds("BM_ChatShowTable1000");
        if (baseline > 0 && many > 0) std::printf("BM_ChatShowTable1000 / BM_ChatShowTable50: %.2f\n", many / baseline);
    });
}
