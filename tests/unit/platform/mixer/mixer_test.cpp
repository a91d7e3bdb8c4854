// The real mixer over SDL's "disk" audio driver, which writes the mixed output to a file in
// real time: what was played can be read back sample by sample.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "disk_output.h"
#include "platform/mixer/mix_library.h"

namespace {

using namespace platform;

// One library object serves every test here; each fixture opens its own session in SetUp and
// closes it in TearDown.
MixLibrary Library;

// Each 32-bit value goes in as two 16-bit fields, low half first: session 0x00020001 becomes 1,
// then 2.
MixPlayParams PlayRecord(std::int32_t session, std::int32_t channel, std::int32_t wave, std::uint16_t loops) {
    const auto low = [](std::int32_t v) { return static_cast<std::int16_t>(v & 0xFFFF); };
    const auto high = [](std::int32_t v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); };
    return {24, low(session), high(session), low(channel), high(channel), low(wave), high(wave),
            0,  0,            0,             5,            static_cast<std::int16_t>(loops)};
}

TEST(MixerWithoutSession, SessionZeroIsRefusedEverywhere) {
    const MixPlayParams play = PlayRecord(0, 0, 1, 0);
    // Session 0 is refused by every call; OpenWave shows the refusal by returning wave 0.
    EXPECT_NE(Library.WaveMixActivate(0, -1), MixOk);
    EXPECT_EQ(Library.WaveMixOpenWave(0, "/nowhere.x25", 0, 0), 0);
    EXPECT_NE(Library.WaveMixOpenChannel(0, 0, 0), MixOk);
    EXPECT_NE(Library.WaveMixPlay(&play), MixOk);
    EXPECT_NE(Library.WaveMixFlushChannel(0, 0, 0), MixOk);
    EXPECT_NE(Library.WaveMixFreeWave(0, 1), MixOk);
    EXPECT_NE(Library.WaveMixCloseSession(0), MixOk);
    EXPECT_NE(Library.WaveMixPlay(nullptr), MixOk);
    EXPECT_EQ(Library.WaveMixConfigureInit(nullptr), 0);
    // This differs from DiskMixer's config only in its first field, and that alone makes init
    // return no session.
    const MixConfig wrongSize{12, 0, 1, 2, 0};
    EXPECT_EQ(Library.WaveMixConfigureInit(&wrongSize), 0);
}

class DiskMixer : public ::testing::Test {
protected:
    void SetUp() override {
        const MixConfig config{10, 0, 1, 2, 0};
        session_ = Library.WaveMixConfigureInit(&config);
        ASSERT_NE(session_, 0);
        ASSERT_EQ(Library.WaveMixActivate(session_, -1), MixOk);
        // Channels 0 to 7 are opened; the tests play on 0 to 4.
        for (int channel = 0; channel < 8; ++channel) ASSERT_EQ(Library.WaveMixOpenChannel(session_, channel, 0), MixOk);
    }
    void TearDown() override {
        if (session_ != 0) {
            // Only a session that init gave back is closed.
            EXPECT_EQ(Library.WaveMixCloseSession(session_), MixOk);
        }
    }

    // Writes the bytes under a mixed-case name and opens them by the lower-cased path, as the
    // game does.
    std::int32_t OpenFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        const fs::path path = dir_.Path() / "Waves" / name;
        WriteBytes(path, bytes);
        // The whole path is lower-cased, including the scratch directory's part, so the mixer must
        // find the file whatever case each component lost.
        return Library.WaveMixOpenWave(session_, LowerCase(path.string()).c_str(), 0, 0);
    }
    std::int32_t OpenLevel(const std::string& name, std::int16_t level, double seconds) {
        return OpenFile(name, LevelWav(level, seconds));
    }
    void Play(int channel, std::int32_t wave, std::uint16_t loops) {
        const MixPlayParams params = PlayRecord(session_, channel, wave, loops);
        EXPECT_EQ(Library.WaveMixPlay(&params), MixOk);
    }

    // These read the file the disk driver writes; frame positions count from the start of that
    // file.
    std::int64_t FramesWritten() const { return output_.Frames(); }
    void WaitFor(std::int64_t frames) const { output_.WaitFor(frames); }
    std::vector<Frame> Output(std::int64_t from, std::int64_t to) const { return output_.Read(from, to); }

    ScratchDir dir_;
    // Declared after dir_, because members are built in declaration order and this path comes from
    // dir_.
    DiskOutput output_{dir_.Path() / "out.raw"};
    std::int32_t session_ = 0;
};

TEST_F(DiskMixer, PlayedEffectSoundsOnceAndWhole) {
    const std::int32_t wave = OpenLevel("Shot.X25", 6000, 0.2);
    ASSERT_NE(wave, 0);
    // The output runs for 0.1 s first, so that frames before the request exist to check for
    // silence.
    WaitFor(Seconds(0.1));
    // The mark is taken before Play and played is taken after it, so the window from mark to
    // played + 0.6 s holds the whole 0.2 s sound wherever it started.
    const std::int64_t mark = FramesWritten();
    Play(1, wave, 0);
    // Taken after the request, so a stall of this thread only widens the window.
    const std::int64_t played = FramesWritten();
    WaitFor(played + Seconds(0.6));
    const std::vector<Frame> before = Output(0, mark);
    EXPECT_EQ(CountNear(before, 0), static_cast<std::int64_t>(before.size())) << "sound before the request";
    const std::vector<Frame> after = Output(mark, played + Seconds(0.6));
    // Exactly 0.2 s of frames at the wave's level means the wave played once and was not cut
    // short; every other frame of the window must be silent.
    EXPECT_EQ(CountNear(after, 6000), Seconds(0.2));
    EXPECT_EQ(CountNear(after, 0), static_cast<std::int64_t>(after.size()) - Seconds(0.2));
}

TEST_F(DiskMixer, LoopingWaveRepeatsUntilFlushedThenFallsSilent) {
    const std::int32_t wave = OpenLevel("Tune.X25", 5000, 0.1);
    ASSERT_NE(wave, 0);
    Play(0, wave, MixLoopForever);
    const std::int64_t played = FramesWritten();
    // The first 0.2 s after the request are skipped, which leaves room for the sound to start.
    WaitFor(played + Seconds(1.2));
    // Ten rounds of the wave, without a gap.
    const std::vector<Frame> playing = Output(played + Seconds(0.2), played + Seconds(1.2));
    EXPECT_EQ(CountNear(playing, 5000), static_cast<std::int64_t>(playing.size()));

    EXPECT_EQ(Library.WaveMixFlushChannel(session_, 0, 0), MixOk);
    const std::int64_t flushed = FramesWritten();
    WaitFor(flushed + Seconds(0.8));
    // The first 0.3 s after the flush are skipped, since output mixed before the flush may still
    // be written.
    const std::vector<Frame> after = Output(flushed + Seconds(0.3), flushed + Seconds(0.8));
    EXPECT_EQ(CountNear(after, 0), static_cast<std::int64_t>(after.size()));
}

TEST_F(DiskMixer, PlayOnAJustFlushedChannelStartsAtOnce) {
    const std::int32_t tune = OpenLevel("Tune.X25", 5000, 0.1);
    const std::int32_t shot = OpenLevel("Shot.X25", 7000, 0.2);
    ASSERT_NE(tune, 0);
    ASSERT_NE(shot, 0);
    const std::int64_t mark = FramesWritten();
    Play(2, tune, MixLoopForever);
    // The tune loops for 0.3 s; the flush and the new play then follow with no wait between them.
    WaitFor(FramesWritten() + Seconds(0.3));
    EXPECT_EQ(Library.WaveMixFlushChannel(session_, 2, 0), MixOk);
    Play(2, shot, 0);
    const std::int64_t restarted = FramesWritten();
    WaitFor(restarted + Seconds(1.0));

    const std::vector<Frame> out = Output(mark, restarted + Seconds(1.0));
    const auto lastTune = std::find_if(out.rbegin(), out.rend(), [](const Frame& f) { return Near(f, 5000); });
    const auto firstShot = std::find_if(out.begin(), out.end(), [](const Frame& f) { return Near(f, 7000); });
    ASSERT_NE(lastTune, out.rend());
    ASSERT_NE(firstShot, out.end());
    // out.rend() - lastTune is one past the last tune frame's index, so gap counts the frames
    // between the two sounds: a last tune frame at index 999 and a first shot frame at 1000 give
    // 0.
    const auto gap = (firstShot - out.begin()) - (out.rend() - lastTune);
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, Seconds(0.5));
    // The shot still plays whole after the flushed loop.
    EXPECT_EQ(CountNear(out, 7000), Seconds(0.2));
}

// Every output device is closed: a sound server then sees no stream of ours.
bool OutputClosed() {
    // SDL2 numbers devices opened with SDL_OpenAudioDevice from 2, and an id with no open device
    // reports stopped; ids 2 to 17 are checked.
    for (SDL_AudioDeviceID id = 2; id < 2 + 16; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return false;
    }
    return true;
}

bool OutputClosedWithin(double seconds, bool closed = true) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Polls every 5 ms until the state matches closed and returns false once the deadline has
    // passed; closed = false waits for the output to open.
    while (OutputClosed() != closed) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(DiskMixer, OutputClosesWhileSilentAndTheNextSoundOpensItAndPlaysWhole) {
    const std::int32_t shot = OpenLevel("Shot.X25", 6000, 0.1);
    ASSERT_NE(shot, 0);
    Play(3, shot, 0);
    // Straight after the request the output must already be open.
    EXPECT_FALSE(OutputClosed()) << "a sound plays, yet the output is closed";
    // A few seconds after the sound ended; generous, for a loaded machine.
    ASSERT_TRUE(OutputClosedWithin(15.0)) << "nothing plays, yet the output stays open";

    // The request returns at once; the output opens behind it, and the disk driver starts its
    // file afresh.
    Play(3, shot, 0);
    ASSERT_TRUE(OutputClosedWithin(15.0, false)) << "the sound did not open the output";
    // Positions now count from the start of the new file.
    WaitFor(Seconds(0.5));
    const std::vector<Frame> out = Output(0, Seconds(0.5));
    const auto first = std::find_if(out.begin(), out.end(), [](const Frame& f) { return Near(f, 6000); });
    ASSERT_NE(first, out.end()) << "the sound after the rest was lost";
    // It starts at once: the output may mix a buffer of silence before the device thread has
    // started the sound on its channel, on a loaded machine a few.
    EXPECT_LT(first - out.begin(), Seconds(0.05));
    // The sound is 0.1 s long and must appear whole.
    EXPECT_EQ(CountNear(out, 6000), Seconds(0.1));
}

TEST_F(DiskMixer, TwoChannelsSoundTogether) {
    const std::int32_t low = OpenLevel("Low.X25", 4000, 0.5);
    const std::int32_t high = OpenLevel("High.X25", 8000, 0.5);
    ASSERT_NE(low, 0);
    ASSERT_NE(high, 0);
    const std::int64_t mark = FramesWritten();
    Play(3, low, 0);
    Play(4, high, 0);
    const std::int64_t played = FramesWritten();
    WaitFor(played + Seconds(0.8));
    const std::vector<Frame> out = Output(mark, played + Seconds(0.8));
    // The levels 4000 and 8000 add up to 12000 wherever the two waves overlap, which must last for
    // at least 0.1 s of frames.
    EXPECT_GE(CountNear(out, 12000), Seconds(0.1));
    const auto loudest = std::max_element(out.begin(), out.end(), [](const Frame& a, const Frame& b) { return a.left < b.left; });
    // No frame may be louder than the plain sum, give or take a few units.
    EXPECT_LE(loudest->left, 12003);
}

TEST_F(DiskMixer, BadFilesGiveNoWaveAndTheOthersStillPlay) {
    std::vector<unsigned char> good = LevelWav(3000, 0.2);
    std::vector<unsigned char> cutData(good.begin(), good.begin() + 44 + 100);
    std::vector<unsigned char> cutHeader(good.begin(), good.begin() + 30);
    std::vector<unsigned char> riffOnly(good.begin(), good.begin() + 8);
    const std::string text = "[Options]\nMusic_Toggle=1\nthis is not a sound file at all\n";
    // A short, well-formed MIDI tune: SDL_mixer can decode it, but it is no wave.
    const std::vector<unsigned char> midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                             'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 64,
                                             0x60, 0x80, 60, 64, 0, 0xFF, 0x2F, 0};
    struct Case {
        std::string name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"Empty.X25", {}},
        {"Riff.X25", riffOnly},
        {"Header.X25", cutHeader},
        {"Data.X25", cutData},
        {"Silent.X25", LevelWav(3000, 0.0)},
        {"Text.X25", std::vector<unsigned char>(text.begin(), text.end())},
        {"Tune.X25", midi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each bad file must give wave 0.
        EXPECT_EQ(OpenFile(c.name, c.bytes), 0);
    }
    // A directory named like a wave, and a file that does not exist, both asked for by lower-cased
    // path, also give no wave.
    fs::create_directories(dir_.Path() / "Waves" / "Folder.X25");
    EXPECT_EQ(Library.WaveMixOpenWave(session_, LowerCase((dir_.Path() / "Waves" / "Folder.X25").string()).c_str(), 0, 0), 0);
    EXPECT_EQ(Library.WaveMixOpenWave(session_, LowerCase((dir_.Path() / "Waves" / "Missing.X25").string()).c_str(), 0, 0), 0);

    // What a slot with a bad file does: play handle 0. Nothing sounds; the good slot does.
    const std::int32_t wave = OpenFile("Good.X25", good);
    ASSERT_NE(wave, 0);
    const std::int64_t mark = FramesWritten();
    // Wave 0, the value the failed opens returned, is refused on play; the good wave on channel 2
    // must still sound once and whole.
    const MixPlayParams bad = PlayRecord(session_, 1, 0, 0);
    EXPECT_NE(Library.WaveMixPlay(&bad), MixOk);
    Play(2, wave, 0);
    const std::int64_t played = FramesWritten();
    WaitFor(played + Seconds(0.6));
    const std::vector<Frame> out = Output(mark, played + Seconds(0.6));
    EXPECT_EQ(CountNear(out, 3000), Seconds(0.2));
    EXPECT_EQ(CountNear(out, 0), static_cast<std::int64_t>(out.size()) - Seconds(0.2));
}

TEST_F(DiskMixer, FreedWaveStopsAndCannotBePlayedAgain) {
    const std::int32_t wave = OpenLevel("Tune.X25", 5000, 0.1);
    ASSERT_NE(wave, 0);
    Play(0, wave, MixLoopForever);
    // The wave is freed while it loops on channel 0.
    EXPECT_EQ(Library.WaveMixFreeWave(session_, wave), MixOk);
    const std::int64_t freed = FramesWritten();
    const MixPlayParams again = PlayRecord(session_, 0, wave, 0);
    // After the free, the handle is refused both by play and by a second free, and the loop must
    // fall silent.
    EXPECT_NE(Library.WaveMixPlay(&again), MixOk);
    EXPECT_NE(Library.WaveMixFreeWave(session_, wave), MixOk);
    WaitFor(freed + Seconds(0.8));
    const std::vector<Frame> after = Output(freed + Seconds(0.3), freed + Seconds(0.8));
    EXPECT_EQ(CountNear(after, 0), static_cast<std::int64_t>(after.size()));
}

TEST(MixerDevice, UnavailableDriverFailsToStart) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const MixConfig config{10, 0, 1, 2, 0};
    // With SDL_AUDIODRIVER naming a driver that does not exist, init may still give a session, but
    // activating it must fail; the session is closed either way.
    const std::int32_t session = Library.WaveMixConfigureInit(&config);
    EXPECT_NE(Library.WaveMixActivate(session, -1), MixOk);
    Library.WaveMixCloseSession(session);
}

}  // namespace
