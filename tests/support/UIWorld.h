/*
 * Gives the UI tests a clean, repeatable world and the helpers to drive it. The fixture builds on
 * PlatformTest: it resets the director and touch dispatcher, empties the UI singletons, writes
 * pictures and language rows to disk, and then starts a scene that holds the UI layers. A test
 * then sends touches through the dispatcher and advances time by hand with frames. Singleton state
 * is shared by the whole process, so the same purge runs before and after each test. The picture
 * writer and the attack target are extras that a test calls for itself.
 */
#pragma once

#include <filesystem>
#include <string>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSCurtain.h"
#include "Engine/UI/RTSDialogCanvas.h"
#include "View/Core/RTSNpcTalk.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Label.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVFloatingBox.h"
#include "View/Core/QVGenerateTip.h"
#include "View/Core/QVLoading.h"
#include "View/Core/QVLoadingSwitch.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVBuildDlg.h"
#include "View/Dlg/QVCreditsCostDlg.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/Dlg/QVNetworkErrorDlg.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/QVRobotDlg.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "View/UI/QVMenuInfoUI.h"
#include "support/ImageFiles.h"
#include "support/UIScene.h"
#include "support/LanguageFile.h"
#include "support/Taps.h"
#include "support/TempFolder.h"
#include "support/UITexts.h"

namespace testsupport {

// Empties every piece of the UI toolkit and what it reports to.
inline void purgeUI() {
    using namespace Quarvel;
    // A UI singleton that keeps state needs its purge in this list, or one test's leftovers show
    // up in the next. SetUp calls this before the test has used anything, so each purge must also
    // cope with a singleton that holds nothing yet. The dialogs and layers go before the game
    // world, the globals, the language and the textures.
    QVDialogManager::purge();
    QVMsgDlg::purge();
    QVNetworkErrorDlg::purge();
    RTSCustomDialog::purge();
    QVBuildDlg::purge();
    RTSNpcTalk::purge();
    QVUILayers::purge();
    QVFatalErrorManager::purge();
    QVRobotDlg::purge();
    QVRechargeDlg::purge();
    QVDozerBusyDlg::purge();
    QVCreditsCostDlg::clearOpened();
    QVMenuInfoUI::purge();
    QVLoadingSwitch::purge();
    QVLoading::purge();
    QVGenerateTip::purge();
    QVFloatingBox::purge();
    RTSDialogCanvas::purge();
    RTSCurtain::purge();
    RTSTriggers::purge();
    RTSTriggersBiz::purge();
    QVTouchEventUtils::clean();
    QVUIFacade::clear();
    QVErrorHandler::purge();
    QVModeManager::purge();
    QVLoginUser::purge();
    QVGameWorld::purge();
    QVGlobals::purge();
    RTSAudio::purge();
    QVStorage::purge();
    QVLanguage::purge();
    QVTextureController::purge();
}

// The pictures of the code-built widgets and of the window frame, in the assets folder,
// at sizes that the frame and widget tests measure against.
inline void writeWidgetPictures(const std::string& assets) {
    // The name is a path relative to the assets folder and may contain subfolders; the size is in
    // pixels.
    struct Picture {
        const char* name;
        uint32_t w, h;
    };
    static const Picture kPictures[] = {
        {"v2_win2_frame_add_right.png", 40, 30}, {"v2_win2_frame_1.png", 60, 40}, {"v2_win2_frame_2.png", 20, 30},
        {"v2_win2_frame_3.png", 80, 25},         {"v2_win2_frame_4.png", 20, 30}, {"v2_win2_frame_5.png", 50, 22},
        {"v2_win2_frame_6.png", 30, 50},         {"v2_win2_frame_7.png", 30, 51}, {"v2_win2_frame_8.png", 30, 50},
        {"v2_win2_frame_9.png", 30, 40},         {"v2_win2_frame_10.png", 90, 46}, {"v2_win2_frame_11.png", 10, 20},
        {"v2_win2_frame_12.png", 50, 47},        {"v2_win2_frame_13.png", 20, 25}, {"v2_win2_frame_14.png", 60, 25},
        {"v2_win2_frame_15.png", 30, 22},        {"v2_win2_frame_16.png", 60, 22}, {"v2_win2_frame_17.png", 20, 22},
        {"v2_win2_frame_18.png", 30, 10},        {"v2_win2_frame_bg.png", 32, 28},
        {"v2_win2_frame_title.png", 160, 33},    {"v2_win2_frame_title_2.png", 120, 49},
        {"v2_win_btn_close.png", 40, 40},        {"v2_win_btn_return.png", 40, 40},
        {"kvtResources/v2_ui_btn3.png", 178, 64}, {"kvtResources/v2_ui_btn0.png", 178, 64},
        {"kvtResources/ui_new/kvtpng_ui_btn_blue.png", 174, 70},
        {"kvtResources/ui_new/kvtpng_ui_btn_gray.png", 174, 70},
        {"v2_item_bg_2.png", 75, 75},            {"v2_bar.png", 20, 20},           {"v2_bar_bg.png", 20, 20},
        {"icon_coin.png", 50, 50},               {"images/union/u_f3.png", 48, 48},
        {"images/caisedian.png", 12, 12},        {"xiaokuang_1.png", 40, 40},
    };
    for (const Picture& picture : kPictures) {
        // The two parts are joined without a separator, so the assets path must end in a slash:
        // "tmp/assets/" and "images/caisedian.png" give "tmp/assets/images/caisedian.png".
        const std::string path = assets + picture.name;
        // Some names bring their own subfolders, such as kvtResources/ui_new, which must exist
        // before the file is written. A folder that is already there is no error, so this can run
        // for each picture.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writePng(assets, picture.name, picture.w, picture.h);
    }
}

// The base under attack, from its record (JSON text).
inline void setAttackTarget(const char* json) {
    Quarvel::QVData* record = Quarvel::QVJson::decode(json);
    Quarvel::QVBaseObject* target = new Quarvel::QVBaseObject(record);
    // The new object and the decoded record each start with one reference owned by this function.
    // Both are given back below, the target only after it is handed over, so from then on it lives
    // by the references others hold.
    Quarvel::QVAttack::shared()->setTarget(target);
    target->release();
    record->release();
}

// What a label node shows; "<none>" for a node that is no label.
inline std::string labelText(platform::Node* node) {
    auto* label = dynamic_cast<platform::Label*>(node);
    return label ? label->getString() : "<none>";
}

// A world for the UI toolkit: a window of 1024 x 768 (dialogs unscaled), the UI layers in
// a running plain scene, the pictures of the layout files in a temporary folder, a
// small language table and every UI singleton empty.
class UITest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        // Clears what an earlier test in the same process may have left, including one that used
        // another fixture.
        purgeUI();
        const std::string images = writablePath() + "assets/kvtResources/common/";
        std::filesystem::create_directories(images);
        writePng(images, "frame.png", 100, 100);
        writePng(images, "commander.png", 200, 300);
        writePng(images, "button.png", 180, 64);
        writePng(images, "close.png", 60, 60);
        writePng(images, "star.png", 50, 50);
        writePng(images, "right.png", 30, 30);
        writePng(images, "wrong.png", 30, 30);
        // The search path is the assets folder, not the folder of the pictures, so a layout finds
        // them by their longer name: "kvtResources/common/frame.png".
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
        // The rows must be in place before the language table is initialised on the next line.
        useLanguageFile(writablePath() + "lang/", uiLanguageRows());
        Quarvel::QVLanguage::shared()->init();
        // The scene comes last, so that whatever the layers look up while being built finds the
        // pictures and the language rows ready.
        scene_ = runSceneWithUILayers();
    }
    // Goes the other way round from SetUp: the singletons let go of their dialogs and layers
    // first, then the director and the dispatcher are reset, and the base fixture ends last.
    void TearDown() override {
        purgeUI();
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        PlatformTest::TearDown();
    }

    // Runs one turn of the main loop with a chosen time step, so tests do not depend on the real
    // clock. The default makes forty frames add up to 1.0.
    static void frame(float dt = 0.025f) { platform::Director::shared().mainLoop(dt); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // A finger down and up at GL points (origin bottom left).
    static void tap(const platform::Vec2& down, const platform::Vec2& up, int id = 1) {
        // Both halves carry the same id, which is how the release is matched to its press. No
        // frame runs between them, so a test that needs time to pass while the finger is down
        // calls touchDown, frames and touchUp itself.
        touchDown(down, id);
        touchUp(up, id);
    }
    static void tap(const platform::Vec2& at) { tap(at, at); }
    // The finger stays down until touchUp is called with the same id; different ids stand for
    // different fingers.
    static void touchDown(const platform::Vec2& at, int id = 1) {
        platform::TouchDispatcher::shared().touchesBegan({{id, view(at)}});
    }
    static void touchUp(const platform::Vec2& at, int id = 1) {
        platform::TouchDispatcher::shared().touchesEnded({{id, view(at)}});
    }
    // The dispatcher is fed view points while tests think in GL points, so both touch helpers
    // convert here, and a caller must not convert beforehand.
    static platform::Vec2 view(const platform::Vec2& gl) { return viewPoint(gl); }
    // The namespace has to be spelled out: inside the class the plain name finds this method
    // first, which would then call itself without end.
    static platform::Vec2 centreOf(const platform::Node* node) { return testsupport::centreOf(node); }

    // Borrowed pointer, set at the end of SetUp and not released here; it is not to be used once
    // TearDown has reset the director.
    platform::Scene* scene_ = nullptr;
};

} // namespace testsupport
