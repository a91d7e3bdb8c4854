#include "platform/mixer/wavemix.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/mixer/case_path.h"
#include "platform/mixer/sound_file.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// With nothing to play for this long the output is closed, so that the sound server sees no
// stream of ours and the program no longer wakes for it.
constexpr auto RestAfter = std::chrono::seconds(2);
// How often the device thread looks at an open output: whether anything still plays, and
// whether the output went away (a server that ended, a headset unplugged).
constexpr auto DeviceCheckPeriod = std::chrono::milliseconds(250);
// A sound asked for while the output was closed plays once it is open, unless it waited longer
// than this (a server that stalls or has gone): a shot heard long after its key is worse than
// none.
constexpr auto LatestStart = std::chrono::milliseconds(500);
// What the exit waits for a sound server that does not answer; the process ends without it.
constexpr auto CloseBound = std::chrono::milliseconds(400);

// SDL asks a PulseAudio server (PipeWire's too) to hold a single buffer of ours, 12 ms, which
// runs dry whenever the machine is loaded. libpulse's own setting, unless the user made it,
// has the server keep 46 ms in hand; the mix itself stays one small buffer ahead.
constexpr const char* ServerLatencyMs = "46";

enum class Output { Closed, Open, Busy };

struct Request {
    Mix_Chunk* chunk = nullptr;
    int loops = 0;
    Clock::time_point at{};
};

// Opening and closing an output can wait on a sound server without limit, so only the device
// thread does either, outside the lock; the program's thread never waits on a server. Made on
// the heap and left there when an exit gives up on a stalled server: that thread may still run.
struct Device {
    std::mutex lock;
    std::condition_variable wake;
    // Everything below is guarded by lock.
    Output output = Output::Closed;
    SDL_AudioDeviceID id = 0;
    bool quit = false;
    bool finished = false;
    // Each channel's loop, started again whenever the output comes back.
    std::array<Mix_Chunk*, MixMaxChannels> loops{};
    // Sounds asked for while the output was not open.
    std::array<Request, MixMaxChannels> pending{};
    // Freed while the device thread had the mixer: freed once it is done with it.
    std::vector<Mix_Chunk*> orphans;
    Clock::time_point lastUse{};
    std::thread thread;
};

// The one session. SDL_mixer keeps a single output device per process, so a second session
// could only share or fight over it.
struct Session {
    std::int32_t handle = 0;
    bool active = false;
    int rate = MixDefaultRate;
    int outputChannels = 2;
    std::array<bool, MixMaxChannels> channelOpen{};
    std::map<std::int32_t, Mix_Chunk*> waves;
    Device* device = nullptr;
};

Session TheSession;
// Handles are never reused, so a handle kept past its close stays invalid.
std::int32_t NextSessionHandle = 1;
std::int32_t NextWaveHandle = 1;

std::int32_t NewHandle(std::int32_t& next) {
    const std::int32_t handle = next;
    next = next == INT32_MAX ? 1 : next + 1;
    return handle;
}

bool IsSession(std::int32_t session) { return session != 0 && session == TheSession.handle; }

bool IsOpenChannel(std::int32_t channel) {
    return channel >= 0 && channel < MixMaxChannels && TheSession.channelOpen[static_cast<std::size_t>(channel)];
}

std::int32_t Join(std::int16_t low, std::int16_t high) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
                                     (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16));
}

// SDL_mixer 2.6 does not name the device it opened; it is the one output device of the process,
// among the numbers SDL hands out to opened devices (from 2 up).
SDL_AudioDeviceID FindOutputDevice() {
    for (SDL_AudioDeviceID id = 2; id < 2 + 16; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    }
    return 0;
}

// May wait on the sound server; never with the device lock held.
bool OpenOutput(int rate, int channels, SDL_AudioDeviceID& id) {
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, MixBufferFrames, nullptr, 0) != 0) return false;
    // Opening resets the channel count to SDL_mixer's default.
    Mix_AllocateChannels(MixMaxChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    id = FindOutputDevice();
    return true;
}

void CloseOutput() { Mix_CloseAudio(); }

// Starts what should sound now that the output is open: the loops, and the sounds asked for
// lately. Called with the lock held.
void StartWanted(Device& device) {
    const Clock::time_point now = Clock::now();
    for (int channel = 0; channel < MixMaxChannels; ++channel) {
        Request& asked = device.pending[static_cast<std::size_t>(channel)];
        Mix_Chunk* loop = device.loops[static_cast<std::size_t>(channel)];
        if (asked.chunk != nullptr && now - asked.at <= LatestStart) {
            Mix_PlayChannel(channel, asked.chunk, asked.loops);
        } else if (loop != nullptr) {
            // From the start of the loop: where it stood when the output went is not known.
            Mix_PlayChannel(channel, loop, -1);
        }
        asked = Request{};
    }
    device.lastUse = now;
}

bool Wanted(const Device& device) {
    for (int channel = 0; channel < MixMaxChannels; ++channel) {
        if (device.loops[static_cast<std::size_t>(channel)] != nullptr) return true;
        if (device.pending[static_cast<std::size_t>(channel)].chunk != nullptr) return true;
    }
    return false;
}

void FreeOrphans(Device& device) {
    for (Mix_Chunk* chunk : device.orphans) Mix_FreeChunk(chunk);
    device.orphans.clear();
}

// Opens the output when a sound wants it, closes it once nothing has sounded for a while or
// when it went away, and opens it again as soon as it can while a loop wants it.
void RunDevice(Device* device, int rate, int channels) {
    std::unique_lock<std::mutex> held(device->lock);
    while (!device->quit) {
        if (device->output == Output::Closed) {
            if (!Wanted(*device)) {
                device->wake.wait(held);
                continue;
            }
            device->output = Output::Busy;
            SDL_AudioDeviceID id = 0;
            held.unlock();
            const bool opened = OpenOutput(rate, channels, id);
            held.lock();
            FreeOrphans(*device);
            if (opened) {
                device->output = Output::Open;
                device->id = id;
                StartWanted(*device);
                continue;
            }
            device->output = Output::Closed;
            // No output yet: the sounds asked for are dropped; a loop waits for the next try.
            for (Request& asked : device->pending) asked = Request{};
            device->wake.wait_for(held, DeviceCheckPeriod);
            continue;
        }
        device->wake.wait_for(held, DeviceCheckPeriod);
        if (device->quit || device->output != Output::Open) continue;
        const bool gone = SDL_GetAudioDeviceStatus(device->id) == SDL_AUDIO_STOPPED;
        if (Mix_Playing(-1) > 0) device->lastUse = Clock::now();
        if (!gone && Clock::now() - device->lastUse < RestAfter) continue;
        device->output = Output::Busy;
        held.unlock();
        CloseOutput();
        held.lock();
        FreeOrphans(*device);
        device->output = Output::Closed;
        device->id = 0;
    }
    if (device->output == Output::Open) {
        device->output = Output::Busy;
        held.unlock();
        CloseOutput();
        held.lock();
        device->output = Output::Closed;
    }
    FreeOrphans(*device);
    device->finished = true;
    device->wake.notify_all();
}

// Ends the device thread and with it the output. A sound server that does not answer holds the
// close: after CloseBound the thread is left to it, with the device and the waves, and false
// is returned.
bool StopDevice(Device* device) {
    std::unique_lock<std::mutex> held(device->lock);
    device->quit = true;
    device->wake.notify_all();
    if (!device->wake.wait_for(held, CloseBound, [device] { return device->finished; })) {
        device->thread.detach();
        return false;
    }
    held.unlock();
    device->thread.join();
    return true;
}

// ALSA's library writes every failure to standard error, eight lines for a machine without a
// sound card. The game tells the player once, in its own words, so ALSA's go nowhere. Reached
// through the loader: SDL loads the library itself, where the system has it.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaMessages() {
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(IgnoreAlsaMessage);
}

}  // namespace

std::int32_t WaveMixConfigureInit(const MixConfig* config) {
    if (config == nullptr || config->Size != sizeof(MixConfig) || TheSession.handle != 0) return 0;
    // Without this SDL takes over SIGINT and SIGTERM, and neither ends the program any more.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A cut-off file is refused whole rather than played up to the cut.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    ::setenv("PULSE_LATENCY_MSEC", ServerLatencyMs, 0);
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    TheSession = Session{};
    TheSession.handle = NewHandle(NextSessionHandle);
    TheSession.rate = config->SamplingRate != 0 ? config->SamplingRate : MixDefaultRate;
    TheSession.outputChannels = config->Channels == 1 ? 1 : 2;
    return TheSession.handle;
}

std::int32_t WaveMixActivate(std::int32_t session, std::int32_t activate) {
    if (!IsSession(session)) return MixErrInvalidHandle;
    if (activate != 0 && !TheSession.active) {
        // The first open is made here, so that an output that cannot open at all is told at once.
        SDL_AudioDeviceID id = 0;
        if (!OpenOutput(TheSession.rate, TheSession.outputChannels, id)) return MixErrDevice;
        auto* device = new Device;
        device->output = Output::Open;
        device->id = id;
        device->lastUse = Clock::now();
        device->thread = std::thread(RunDevice, device, TheSession.rate, TheSession.outputChannels);
        TheSession.device = device;
        TheSession.active = true;
    } else if (activate == 0 && TheSession.active) {
        // The waves stay loaded: they are plain samples in the device format, which a later
        // activation opens again.
        if (StopDevice(TheSession.device)) delete TheSession.device;
        TheSession.device = nullptr;
        TheSession.active = false;
    }
    return MixOk;
}

namespace {
// Only RIFF WAVE data is a wave: SDL_mixer would also decode MIDI and other formats, which a
// sound slot must not play.
bool IsWave(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// A path inside it names one of the program's own files.
std::string ProgramDirectory;
}  // namespace

void SetProgramDirectory(const std::string& directory) { ProgramDirectory = directory; }

std::int32_t WaveMixOpenWave(std::int32_t session, const char* fileName, std::int32_t /*instance*/,
                             std::int32_t /*flags*/) {
    if (!IsSession(session) || !TheSession.active || fileName == nullptr) return 0;
    const std::optional<std::string> path = FindPathIgnoringCaseUnder(fileName, ProgramDirectory);
    if (!path) return 0;
    const std::optional<std::vector<unsigned char>> bytes = ReadRegularFile(*path);
    if (!bytes || !IsWave(*bytes) || bytes->size() > INT_MAX) return 0;
    Device& device = *TheSession.device;
    const std::lock_guard<std::mutex> held(device.lock);
    // The conversion needs the output's format, so only an open output loads: the start loads
    // every wave right after opening it.
    if (device.output != Output::Open) return 0;
    device.lastUse = Clock::now();
    // SDL_mixer checks the header, refuses what it cannot decode and converts the samples to
    // the device format once, here, so playing costs nothing but the mix.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (chunk == nullptr) return 0;
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    const std::int32_t wave = NewHandle(NextWaveHandle);
    TheSession.waves[wave] = chunk;
    return wave;
}

std::int32_t WaveMixOpenChannel(std::int32_t session, std::int32_t channel, std::int32_t /*flags*/) {
    if (!IsSession(session)) return MixErrInvalidHandle;
    if (channel < 0 || channel >= MixMaxChannels) return MixErrBadChannel;
    TheSession.channelOpen[static_cast<std::size_t>(channel)] = true;
    return MixOk;
}

std::int16_t WaveMixPlay(const MixPlayParams* params) {
    if (params == nullptr || params->Size != sizeof(MixPlayParams)) return MixErrBadParams;
    if (!IsSession(Join(params->SessionLow, params->SessionHigh))) return MixErrInvalidHandle;
    if (!TheSession.active) return MixErrNotActive;
    const std::int32_t channel = Join(params->ChannelLow, params->ChannelHigh);
    if (!IsOpenChannel(channel)) return MixErrBadChannel;
    const auto wave = TheSession.waves.find(Join(params->WaveLow, params->WaveHigh));
    if (wave == TheSession.waves.end()) return MixErrInvalidHandle;
    const std::uint16_t loops = static_cast<std::uint16_t>(params->Loops);
    const int mixLoops = loops == MixLoopForever ? -1 : loops;
    Device& device = *TheSession.device;
    const std::lock_guard<std::mutex> held(device.lock);
    const auto slot = static_cast<std::size_t>(channel);
    device.loops[slot] = mixLoops == -1 ? wave->second : nullptr;
    if (device.output == Output::Open) {
        // Playing on a given channel cuts what sounded there and starts at the next mix.
        Mix_PlayChannel(channel, wave->second, mixLoops);
        device.lastUse = Clock::now();
    } else {
        // The device thread opens the output and starts it; nothing here waits for that.
        device.pending[slot] = Request{wave->second, mixLoops, Clock::now()};
        device.wake.notify_all();
    }
    return MixOk;
}

std::int32_t WaveMixFlushChannel(std::int32_t session, std::int32_t channel, std::int32_t /*flags*/) {
    if (!IsSession(session)) return MixErrInvalidHandle;
    if (!IsOpenChannel(channel)) return MixErrBadChannel;
    if (!TheSession.active) return MixOk;
    Device& device = *TheSession.device;
    const std::lock_guard<std::mutex> held(device.lock);
    const auto slot = static_cast<std::size_t>(channel);
    device.loops[slot] = nullptr;
    device.pending[slot] = Request{};
    if (device.output == Output::Open) Mix_HaltChannel(channel);
    return MixOk;
}

std::int32_t WaveMixFreeWave(std::int32_t session, std::int32_t wave) {
    if (!IsSession(session)) return MixErrInvalidHandle;
    const auto found = TheSession.waves.find(wave);
    if (found == TheSession.waves.end()) return MixErrInvalidHandle;
    Mix_Chunk* chunk = found->second;
    TheSession.waves.erase(found);
    if (TheSession.device == nullptr) {
        Mix_FreeChunk(chunk);
        return MixOk;
    }
    Device& device = *TheSession.device;
    const std::lock_guard<std::mutex> held(device.lock);
    for (int channel = 0; channel < MixMaxChannels; ++channel) {
        const auto slot = static_cast<std::size_t>(channel);
        if (device.loops[slot] == chunk) device.loops[slot] = nullptr;
        if (device.pending[slot].chunk == chunk) device.pending[slot] = Request{};
    }
    // SDL_mixer halts every channel still playing the chunk before freeing it; while the device
    // thread opens or closes the output, the mixer is its own.
    if (device.output == Output::Busy) {
        device.orphans.push_back(chunk);
    } else {
        Mix_FreeChunk(chunk);
    }
    return MixOk;
}

std::int32_t WaveMixCloseSession(std::int32_t session) {
    if (!IsSession(session)) return MixErrInvalidHandle;
    const bool closed = !TheSession.active || StopDevice(TheSession.device);
    if (closed) {
        delete TheSession.device;
        for (auto& [handle, chunk] : TheSession.waves) Mix_FreeChunk(chunk);
    }
    TheSession = Session{};
    // A server that never answered keeps the audio system: the process ends without it.
    if (!closed) return MixOk;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
    return MixOk;
}

}  // namespace platform
