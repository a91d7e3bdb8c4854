// A label as the desktop the game was made for draws one: its text set right against the edge
// it is aligned to, with none of the margin FLTK keeps inside a box. A label designed to just
// hold its text shows all of it.
#pragma once

#include <FL/Fl_Box.H>

typedef struct _XftFont XftFont;

namespace toolkit {

class TextLabel : public Fl_Box {
public:
    TextLabel(int x, int y, int width, int height, const char* text);
    ~TextLabel() override;
    TextLabel(const TextLabel&) = delete;
    TextLabel& operator=(const TextLabel&) = delete;

    // Drawn without anti-aliasing, as a bitmap font draws: a text of a few pixels then shows in
    // its own colour, where smoothing leaves its thin strokes a dim shade of it.
    void DrawSharp() { sharp_ = true; }

    void draw() override;

private:
    void DrawSharpText();

    bool sharp_ = false;
    XftFont* sharpFont_ = nullptr;
};

}  // namespace toolkit
