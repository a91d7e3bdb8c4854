#include "platform/fltk/buttons.h"

#include <FL/Fl.H>

namespace toolkit {

SpacePress::Step SpacePress::Handle(const Fl_Widget& button, int event) {
    // Space released elsewhere must not click the button when it comes back to it.
    if (event == FL_UNFOCUS || event == FL_HIDE || event == FL_DEACTIVATE) down_ = false;
    const bool plainSpace = Fl::event_key() == ' ' && !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    if (!plainSpace || Fl::focus() != &button) return Step::Other;
    if (event == FL_KEYBOARD) {
        down_ = true;
        return Step::Taken;
    }
    if (event == FL_KEYUP && down_) {
        down_ = false;
        return Step::Click;
    }
    return Step::Other;
}

CheckBox::CheckBox(int x, int y, int width, int height, const char* caption)
    : Fl_Check_Button(x, y, width, height, caption) {
    // The clicks are told by Clicked, once the greyed state has gone.
    when(FL_WHEN_NEVER);
}

std::int16_t CheckBox::Value() const {
    if (greyed_) return 2;
    return static_cast<std::int16_t>(value());
}

void CheckBox::SetValue(std::int16_t newValue) {
    value(newValue != 0);
    ShowGreyed(newValue == 2);
}

void CheckBox::ShowGreyed(bool greyed) {
    greyed_ = greyed;
    // The tick in the colour FLTK gives whatever cannot be used now.
    selection_color(greyed ? fl_inactive(FL_FOREGROUND_COLOR) : FL_FOREGROUND_COLOR);
    redraw();
}

void CheckBox::Clicked() {
    ShowGreyed(false);
    set_changed();
    do_callback();
}

int CheckBox::handle(int event) {
    switch (space_.Handle(*this, event)) {
        case SpacePress::Step::Taken:
            return 1;
        case SpacePress::Step::Click:
            value(!value());
            Clicked();
            return 1;
        case SpacePress::Step::Other:
            break;
    }
    if (event == FL_PUSH) valueAtPush_ = value();
    const int result = Fl_Check_Button::handle(event);
    // The button toggles itself on a click released over it.
    if (event == FL_RELEASE && value() != valueAtPush_) Clicked();
    return result;
}

}  // namespace toolkit
