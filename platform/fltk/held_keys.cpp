/*
 * Sorts each key press by two lists of key codes: heldOver_ for keys already down when a window
 * came up, and down_ for keys pressed since.
 */
#include "platform/fltk/held_keys.h"

#include <algorithm>

namespace toolkit {
namespace {

bool Contains(const std::vector<unsigned>& keys, unsigned key) { return std::ranges::find(keys, key) != keys.end(); }

}  // namespace

HeldKeys::Press HeldKeys::Down(unsigned key) {
    // A held-over key never enters down_, so its repeats stay HeldOver until Up.
    if (Contains(heldOver_, key)) return Press::HeldOver;
    if (Contains(down_, key)) return Press::Repeat;
    down_.push_back(key);
    return Press::Fresh;
}

bool HeldKeys::Up(unsigned key) {
    std::erase(down_, key);
    return std::erase(heldOver_, key) != 0;
}

void HeldKeys::WindowComesUp(const std::function<bool(unsigned)>& isDown) {
    // Keys no longer down were released unseen, so both lists drop them first.
    std::erase_if(down_, [&](unsigned key) { return !isDown(key); });
    std::erase_if(heldOver_, [&](unsigned key) { return !isDown(key); });
    for (const unsigned key : down_) {
        if (!Contains(heldOver_, key)) heldOver_.push_back(key);
    }
    down_.clear();
}

}  // namespace toolkit
