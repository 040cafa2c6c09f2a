/*
 * Checks how particle systems are read from plist files and how they age. The tests write their
 * own files to a temporary folder, create systems by bare name and move the shared virtual clock
 * forward by hand. The state follows that clock and not the seconds passed to update. Files that
 * cannot be read yield no system and a log entry, while unusable numbers inside a readable file
 * fall back to defaults.
 */
#include "Platform/Draw/ParticleSystem.h"

#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "support/ParticleFiles.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class ParticleSystemTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Makes the temporary folder the only search path, so names such as "spark" resolve to the
        // files a test has written there.
        FileUtils::shared().setSearchPaths({writablePath()});
    }
};

TEST_F(ParticleSystemTest, ReadsTheFileAndLivesOnTheVirtualClock) {
    testsupport::writeParticleFile(writablePath(), "spark", 0.5, 0.25, "spark.png", 770, 1);
    ParticleSystem* system = ParticleSystem::create("spark");
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_EQ(system->getTextureFileName(), "spark.png");
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{770, 1}));

    Node* layer = Node::create();
    layer->addChild(system);
    system->setAutoRemoveOnFinish(true);
    // The advances add up to 0, 0.4, 0.6 and 0.8 seconds. Emission ends at 0.5 and the last
    // particles live 0.25 longer, until 0.75. At 0.6 the system is therefore inactive but not
    // finished, and at 0.8 it is finished and leaves its parent.
    const struct { double advance; bool active, finished, inLayer; const char* label; } steps[] = {
        {0.0, true, false, true, "just made"},
        {0.4, true, false, true, "still emitting"},
        {0.2, false, false, true, "emission over, particles alive"},
        {0.2, false, true, false, "last particles gone: removed at its update"},
    };
    for (const auto& s : steps) {
        Clock::advance(s.advance);
        system->update(0);   // driven with 0 seconds, as its layer does
        EXPECT_EQ(system->isActive(), s.active) << s.label;
        EXPECT_EQ(system->isFinished(), s.finished) << s.label;
        EXPECT_EQ(system->getParent() == layer, s.inLayer) << s.label;
    }
}

TEST_F(ParticleSystemTest, StopAndResetAndEndlessSystems) {
    // A duration of -1 means endless emission, so even 1000 seconds change nothing. The particle
    // lifetime of 0 lets the system count as finished as soon as it is stopped.
    testsupport::writeParticleFile(writablePath(), "fire", -1, 0, "");
    ParticleSystem* system = ParticleSystem::create("fire");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    Clock::advance(1000);
    EXPECT_TRUE(system->isActive());
    system->stopSystem();
    EXPECT_TRUE(system->isFinished());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, UnreadableFilesMakeNoSystem) {
    // One file breaks off in the middle; the other is well formed, but its root is an array
    // instead of a dictionary.
    FileUtils::shared().writeStringToFile("<plist><dict><key>duration</key>", writablePath() + "broken");
    FileUtils::shared().writeStringToFile("<plist><array/></plist>", writablePath() + "notadict");
    for (const char* name : {"absent", "broken", "notadict"}) {
        // Cleared for each name so that every failure has to log its own message.
        LogBuffer::clear();
        EXPECT_EQ(ParticleSystem::create(name), nullptr) << name;
        EXPECT_TRUE(LogBuffer::contains("ParticleSystem")) << name;
    }
}

TEST_F(ParticleSystemTest, NumbersOutOfRangeKeepTheirDefaults) {
    // The values are negative, fractional, too large for a 32-bit integer or a float, or not a
    // number. Converting such a value directly can be undefined in C++, so each must be rejected
    // before conversion.
    const struct { const char* source; const char* destination; const char* duration; } cases[] = {
        {"<integer>-1</integer>", "<real>1e20</real>", "<real>1e300</real>"},
        {"<real>1.5</real>", "<real>nan</real>", "<real>nan</real>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        FileUtils::shared().writeStringToFile(
            std::string("<plist><dict><key>blendFuncSource</key>") + c.source +
                "<key>blendFuncDestination</key>" + c.destination + "<key>duration</key>" + c.duration +
                "</dict></plist>",
            writablePath() + "odd");
        ParticleSystem* system = ParticleSystem::create("odd");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getBlendFunc(), BlendFunc());
        EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    }
}

} // namespace
