// The sound slots: start-up of the eight slots, the failure path, and the Preferences gate.
#include <gtest/gtest.h>

#include "fakes.h"

namespace {

using SlotsTest = SoundModuleTest;

// Each case re-runs SetUp, so the file names and the log start empty for every application path.
TEST_F(SlotsTest, StartUpOpensEachSlotInLowerCaseUnderTheProgramDirectory) {
    struct Case {
        std::string appPath, directory;
    };
    const Case cases[] = {
        {"/Games/Void RAIDER/", "/games/void raider/"},
        {"  /opt/VR/", "/opt/vr/"},  // blanks around the path go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appPath);
        SetUp();
        programDirectory = c.appPath;
        InitSound(programDirectory);
        // 41 is the session the fake hands out, and -1 asks for activation.
        Log expected{"WaveMixConfigureInit", "WaveMixActivate(41, -1)"};
        for (int n = 0; n < 8; ++n) {
            const std::string file = c.directory + "0000_00" + std::to_string(n) + ".x25";
            expected.push_back("WaveMixOpenWave(41, " + file + ", 0, 0)");
            expected.push_back("WaveMixOpenChannel(41, " + std::to_string(n) + ", 0)");
            EXPECT_EQ(SoundTable[static_cast<std::size_t>(n)].File, file);
            // Slot 0 loops for ever (-1); every other slot plays once.
            EXPECT_EQ(SoundTable[static_cast<std::size_t>(n)].Loops, n == 0 ? -1 : 0);
        }
        EXPECT_EQ(log, expected);
    }
}

TEST_F(SlotsTest, FailedStartReportsThenClearsAndDisablesBothBoxes) {
    struct Case {
        std::int16_t storedMusic;
        Log handler;  // what the Music box's click handler adds when its value changes
    };
    const Case cases[] = {
        {1, {"WaveMixFlushChannel(0, 0, 0)"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedMusic);
        SetUp();
        controls.music = c.storedMusic;
        // Any nonzero activation result counts as a failed start.
        mixer.activateResult = 5;
        InitSound(programDirectory);
        Log expected{"WaveMixConfigureInit", "WaveMixActivate(41, -1)", "WaveMixCloseSession(41)",
                     "MessageBox(Unable to Initialize WaveMix DLL, Sound Disabled. | WaveMix Error)",
                     "SetEffectsValue(0)", "SetMusicValue(0)"};
        expected.insert(expected.end(), c.handler.begin(), c.handler.end());
        expected.insert(expected.end(), {"DisableEffectsBox", "DisableMusicBox"});
        EXPECT_EQ(log, expected);
        // A failed start must also clear every file name and loop count.
        for (const SoundEntry& entry : SoundTable) {
            EXPECT_EQ(entry.File, "");
            EXPECT_EQ(entry.Loops, 0);
        }
        // Every later request stops at the gate.
        log.clear();
        for (std::int16_t slot = 0; slot < 8; ++slot) PlaySound(slot);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(SlotsTest, GateFollowsTheSlotsBox) {
    struct Case {
        std::int16_t music, effects, slot;
        bool plays;
    };
    // Slot 0 follows the Music value and every other slot follows the Effects value, and any
    // nonzero value counts as on. For example, {2, 0, 0} plays, while {1, 0, 3} stays silent.
    const Case cases[] = {
        {1, 0, 0, true},  {1, 0, 3, false}, {0, 1, 0, false}, {0, 1, 5, true},
        {2, 0, 0, true},  {0, 2, 6, true},  {0, 0, 7, false}, {1, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects << " slot " << c.slot);
        SetUp();
        programDirectory = "/g/";
        InitSound(programDirectory);
        controls.music = c.music;
        controls.effects = c.effects;
        log.clear();
        PlaySound(c.slot);
        if (c.plays) {
            // Slot 0's loop count of -1 shows as 0xFFFF in the 16-bit record field. Waves are
            // numbered 100 + slot because the fake counts opens in slot order.
            const std::uint16_t loops = c.slot == 0 ? 0xFFFF : 0;
            // Every play first flushes its own channel and then hands over the play record.
            EXPECT_EQ(log, (Log{"WaveMixFlushChannel(41, " + std::to_string(c.slot) + ", 0)",
                                PlayEntry(41, static_cast<std::uint32_t>(c.slot), static_cast<std::uint32_t>(100 + c.slot), loops)}));
        } else {
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST_F(SlotsTest, RepeatRestartsItsOwnChannelOnly) {
    InitSound(programDirectory);
    log.clear();
    // A repeat of slot 5 flushes and replays channel 5 again. Slot 4 touches only channel 4.
    for (std::int16_t slot : {5, 5, 4}) PlaySound(slot);
    EXPECT_EQ(log, (Log{"WaveMixFlushChannel(41, 5, 0)", PlayEntry(41, 5, 105, 0), "WaveMixFlushChannel(41, 5, 0)",
                        PlayEntry(41, 5, 105, 0), "WaveMixFlushChannel(41, 4, 0)", PlayEntry(41, 4, 104, 0)}));
}

TEST_F(SlotsTest, MusicAskedForBeforeStartUpOnlyFlushesWithNoSession) {
    // A stored Music setting ticks the box while the settings load, before InitSound.
    controls.SetMusicValue(1);
    // No session exists yet, so the handler's flush goes to session 0 and nothing is played.
    EXPECT_EQ(log, (Log{"SetMusicValue(1)", "WaveMixFlushChannel(0, 0, 0)"}));
}

TEST_F(SlotsTest, SlotOutsideTheTableIsIgnored) {
    InitSound(programDirectory);
    log.clear();
    // Negative slots and slots from 8 up produce no mixer call at all.
    for (std::int16_t slot : {-1, 8, 32767}) PlaySound(slot);
    EXPECT_TRUE(log.empty());
}

// The death tests run in a child process, so the boxes stay set here.
using SoundSeamDeathTest = SoundModuleTest;

TEST_F(SoundSeamDeathTest, StartUpAndPlayWithoutTheBoxesAbortNamingTheSeam) {
    // EXPECT_DEATH reads this as a regular expression, so the parentheses are escaped.
    const char* message = "sound boxes \\(SetSoundControls\\) used before it was set";
    EXPECT_DEATH(
        {
            SetSoundControls(nullptr);
            InitSound(programDirectory);
        },
        message);
    EXPECT_DEATH(
        {
            SetSoundControls(nullptr);
            PlaySound(ClickSlot);
        },
        message);
}

}  // namespace
