// The eight sound slots: 0 the music (loops), 1 to 7 effects. Every sound of the program is
// asked for through PlaySound.
#pragma once

#include <cstdint>
#include <string>

#include "resources/sound_slots.h"

// What the sound slots need from the front end: the Preferences dialog's two sound boxes, the
// only live copy of those settings, and the message box that tells a mixer that cannot start.
class SoundControls {
public:
    virtual ~SoundControls() = default;
    virtual std::int16_t EffectsValue() const = 0;  // chkSFX: 0 unticked, 1 ticked, 2 greyed
    virtual void SetEffectsValue(std::int16_t value) = 0;
    virtual std::int16_t MusicValue() const = 0;  // chkMusic
    // A different value raises the Music box's click handler inside the call.
    virtual void SetMusicValue(std::int16_t value) = 0;
    virtual void DisableEffectsBox() = 0;
    virtual void DisableMusicBox() = 0;
    virtual void MessageBox(const std::string& text, const std::string& title) = 0;
};
// Set by the front end before any other call here; unset, InitSound and PlaySound abort.
void SetSoundControls(SoundControls* controls);

// Opens the mixer session and the eight slots from the files in the program directory (ending in
// "/"), or reports the failure and switches sound off.
void InitSound(const std::string& programDirectory);
// Plays a slot (MusicSlot to ClickSlot) when its Preferences box lets it through, restarting its channel.
void PlaySound(const std::int16_t& Slot);
// Stops whatever plays on one mixer channel.
void FlushChannel(std::int32_t Channel);
// Frees every wave and closes the mixer session, when there is one.
void CloseWaveMix();
