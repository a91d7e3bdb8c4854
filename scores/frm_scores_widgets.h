// The controls of the high-score dialog that the toolkit has no ready match for: a text box
// whose maximum length counts characters, and a list that only shows its rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

namespace scores_dialog {

class TextBox : public Fl_Input {
public:
    TextBox(int x, int y, int width, int height);
    // In characters of UTF-8 text; 0 takes any length. Typing, pasting and dropping stop there.
    void SetMaxLength(std::size_t characters) { maxLength_ = characters; }
    int handle(int event) override;

private:
    std::size_t maxLength_ = 0;
};

// Rows of plain text, one under the other; it takes no focus and no input. Its rows are drawn
// in its label colour also while it is disabled.
class ListBox : public Fl_Widget {
public:
    ListBox(int x, int y, int width, int height);
    void Clear();
    void AddItem(std::string row);
    void draw() override;

private:
    std::vector<std::string> rows_;
};

}  // namespace scores_dialog
