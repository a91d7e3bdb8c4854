// Which keys are down, told by their key-downs and key-ups, and which of them were already down
// when a window came up: such a key does nothing until it has been released and pressed again,
// so a fire key held as the game ends neither closes the box that tells the score nor types
// into the name box after it.
#pragma once

#include <functional>
#include <vector>

namespace toolkit {

class HeldKeys {
public:
    enum class Press {
        Fresh,     // the key was up
        Repeat,    // the key is held: the keyboard's auto-repeat
        HeldOver,  // held since before a window came up
    };
    // Keys by the keyboard's own numbers (X key codes).
    Press Down(unsigned key);
    // True when the key was held over: its release belongs to no press the window saw.
    bool Up(unsigned key);
    // A window comes up: the keys down now are held over. isDown asks the keyboard itself, since
    // a key released while another program had the keyboard never told us.
    void WindowComesUp(const std::function<bool(unsigned)>& isDown);

private:
    std::vector<unsigned> down_;
    std::vector<unsigned> heldOver_;
};

}  // namespace toolkit
