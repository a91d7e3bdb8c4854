// Buttons and check boxes as the desktop the game was made for has them: Space presses the
// focused one down and its release clicks it, once however long Space was held; and a check box
// can stand greyed.
#pragma once

#include <cstdint>

#include <FL/Fl_Check_Button.H>

class Fl_Widget;

namespace toolkit {

// What Space does to a focused button; each button keeps one.
class SpacePress {
public:
    enum class Step {
        Other,  // not Space's: the button handles the event as usual
        Taken,  // Space went down on the button, or its event is spent
        Click,  // Space was released on the button it pressed: click it now
    };
    Step Handle(const Fl_Widget& button, int event);
    // Space holds the button down.
    bool Down() const { return down_; }

private:
    bool down_ = false;
};

// A check box whose value is 0 (unticked), 1 (ticked) or 2 (greyed: ticked, drawn greyed). A
// greyed box stays 2 until the player clicks it, which clears it as it clears a tick.
class CheckBox : public Fl_Check_Button {
public:
    CheckBox(int x, int y, int width, int height, const char* caption);
    std::int16_t Value() const;
    // Any value but 0 and 2 ticks the box. Raises no click.
    void SetValue(std::int16_t value);
    int handle(int event) override;

private:
    void ShowGreyed(bool greyed);
    // The player changed the value: no longer greyed, and the click handler runs.
    void Clicked();

    bool greyed_ = false;
    char valueAtPush_ = 0;
    SpacePress space_;
};

}  // namespace toolkit
