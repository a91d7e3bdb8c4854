/*
 * Builds the splash that doubles as the About box: a borderless black 320 by 200 form whose
 * picture holds a version label, a Loading label and an OK button placed over that label. The
 * button starts hidden, so at start-up the form reads as a splash; the About menu shows the button
 * before showing the form modally, and its click plays the click sound and hides the form.
 */
#include "frontend/frm_about.h"

#include "frontend/module1.h"
#include "frontend/window_pictures.h"
#include "platform/fltk/fonts.h"
#include "platform/fltk/text_label.h"
#include "sound/sound.h"

namespace {

toolkit::TextLabel* WhiteLabel(int x, int y, int width, int height, const char* text, Fl_Font font,
                               Fl_Fontsize size) {
    auto* label = new toolkit::TextLabel(x, y, width, height, text);
    label->labelcolor(FL_WHITE);
    label->labelfont(font);
    label->labelsize(size);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    return label;
}

}  // namespace

FrmAbout::FrmAbout() : toolkit::Form(320, 200, "VR-717 'Void Raider'") {
    color(FL_BLACK);
    border(0);
    begin();
    Image1 = new toolkit::PictureBox(0, 0, 320, 200, WindowPicture("splash"));
    // The labels and the button are children of the picture, so they draw over it; Image1->end
    // closes that group before the form's own end.
    Image1->begin();
    Label2 = WhiteLabel(12, 61, 21, 14, "v2.0", toolkit::ArialBold, toolkit::Points8);
    toolkit::TextLabel* loading =
        WhiteLabel(265, 151, 39, 10, "Loading. . .", toolkit::SmallFonts, toolkit::Points6);
    // Small Fonts is a bitmap face: its few pixels are white, not the grey of a smoothed one.
    loading->DrawSharp();
    Label1 = loading;
    // Over the "Loading" label, which it hides while shown.
    cmdOK = new toolkit::PictureButton(258, 145, 50, 20, WindowPicture("face_Ok"));
    cmdOK->callback([](Fl_Widget*) { frmAbout().cmdOK_Click(); });
    cmdOK->MakeCancel();
    cmdOK->hide();
    Image1->end();
    end();
    FixSize();
    CenterOnScreen();
}

void FrmAbout::cmdOK_Click() {
    PlaySound(ClickSlot);
    Hide();
}

FrmAbout& frmAbout() {
    static FrmAbout* form = new FrmAbout;
    return *form;
}
