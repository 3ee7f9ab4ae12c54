/*
 * Tests the device layer: platform and language names, the notices the application sends to the
 * game, the back key and the native alert. The platform and the handlers are process-wide, so the
 * fixture resets them after each test. Handlers that are not installed, or that throw, must leave
 * the caller undisturbed; the tests see this through captured log lines and through variables the
 * handlers change.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/device.h"
#include "engine/log.h"

namespace {

using engine::Language;
using engine::Platform;

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ResetDevice(); }
};

TEST_F(DeviceTest, PlatformNamesAndUpdateOsTypes) {
    // Several platforms share one update type: both Apple mobile devices give 2, WP8 and WinRT
    // give 3, and desktops give 0 along with Other.
    struct Case { const char* name; Platform platform; int osType; };
    const Case cases[] = {
        {"android", Platform::Android, 1}, {"iphone", Platform::IPhone, 2},
        {"ipad", Platform::IPad, 2},       {"wp8", Platform::WP8, 3},
        {"winrt", Platform::WinRT, 3},     {"windows", Platform::WindowsDesktop, 0},
        {"linux", Platform::Linux, 0},     {"mac", Platform::Mac, 0},
        {"other", Platform::Other, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::PlatformFromName(c.name), c.platform);
        EXPECT_EQ(engine::UpdateOsType(c.platform), c.osType);
    }
    // Matching is case-sensitive. An unknown name gives nullopt, which is distinct from
    // Platform::Other, the result for the name "other".
    EXPECT_EQ(engine::PlatformFromName("Android"), std::nullopt);
    EXPECT_EQ(engine::PlatformFromName(""), std::nullopt);
}

TEST_F(DeviceTest, TheLinuxProgramReportsLinuxUntilSetOtherwise) {
    EXPECT_EQ(engine::TargetPlatform(), Platform::Linux);
    engine::SetTargetPlatform(Platform::Android);
    EXPECT_EQ(engine::TargetPlatform(), Platform::Android);
    engine::ResetDevice();
    EXPECT_EQ(engine::TargetPlatform(), Platform::Linux);
}

TEST_F(DeviceTest, LanguageFromLocaleAndConfigurationNames) {
    // The language part decides, whatever the region or encoding, so zh_CN.UTF-8 and zh_TW are
    // both Chinese. Unlisted and empty locales become Other.
    struct Case { const char* locale; Language want; };
    const Case cases[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh_TW", Language::Chinese}, {"ko_KR.UTF-8", Language::Korean},
        {"en_US.UTF-8", Language::Other},   {"C", Language::Other},       {"", Language::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.want);
    }
    EXPECT_EQ(engine::LanguageFromName("ko"), Language::Korean);
    EXPECT_EQ(engine::LanguageFromName("zh"), Language::Chinese);
    // Configuration names are stricter than locales: an unknown one gives nullopt instead of
    // Other, so that the caller can report it.
    EXPECT_EQ(engine::LanguageFromName("korean"), std::nullopt);
}

TEST_F(DeviceTest, NoticesBeforeTheGameInstallsHandlersHaveNoEffect) {
    engine::LogCapture log;
    engine::ApplicationWillEnterForeground();
    engine::ApplicationDidEnterBackground();
    EXPECT_TRUE(log.Lines().empty());

    std::string trace;
    // The background handler comes first in the braces. Both capture the local trace by reference,
    // so no notice may be sent once the test body has returned.
    engine::SetAppNoticeHandlers({[&] { trace += "background "; }, [&] { trace += "foreground "; }});
    engine::ApplicationDidEnterBackground();
    engine::ApplicationWillEnterForeground();
    EXPECT_EQ(trace, "background foreground ");
}

TEST_F(DeviceTest, AThrowingNoticeHandlerIsLoggedByTheGuard) {
    engine::LogCapture log;
    // The background slot is left empty on purpose: sending that notice must not throw either.
    engine::SetAppNoticeHandlers({nullptr, [] { throw std::runtime_error("no player"); }});
    engine::ApplicationWillEnterForeground();
    engine::ApplicationDidEnterBackground();
    EXPECT_TRUE(log.Contains("error in applicationWillEnterForeground: no player"));
}

TEST_F(DeviceTest, TheBackKeyReachesItsHandlerOrIsLogged) {
    engine::LogCapture log;
    engine::ApplicationBackKeyPressed();
    EXPECT_TRUE(log.Contains("back key pressed"));
    int presses = 0;
    engine::SetBackKeyHandler([&] { ++presses; });
    engine::ApplicationBackKeyPressed();
    EXPECT_EQ(presses, 1);
    engine::ResetDevice();
    // The reset dropped the handler, so the count stays at 1.
    engine::ApplicationBackKeyPressed();
    EXPECT_EQ(presses, 1);
}

TEST_F(DeviceTest, NativeAlertIsLoggedHeadless) {
    engine::LogCapture log;
    engine::ShowNativeAlert("网络断开", "提示");
    // The message is the first argument and the title the second, but the log puts the title
    // first, in brackets.
    EXPECT_TRUE(log.Contains("alert [提示] 网络断开"));
}

}  // namespace
