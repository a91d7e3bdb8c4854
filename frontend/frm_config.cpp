/*
 * Builds the Preferences dialog and exposes its controls as the live settings: the frame-period
 * slider, the Music box and the Sound Effects box. Settings code reads and writes them through the
 * getters and setters. Closing the window is cancelled and only hides it, so the form and its
 * values last for the whole run.
 */
#include "frontend/frm_config.h"

#include "frontend/module1.h"
#include "frontend/window_pictures.h"
#include "platform/fltk/fonts.h"
#include "platform/fltk/help_key.h"
#include "platform/fltk/message_box.h"
#include "platform/fltk/text_label.h"
#include "sound/sound.h"

namespace {

constexpr int PreferencesHelpContext = 5;

Fl_Box* Label(int x, int y, int width, int height, const char* text, Fl_Fontsize size, Fl_Align align) {
    auto* label = new toolkit::TextLabel(x, y, width, height, text);
    label->labelfont(toolkit::ArialBold);
    label->labelsize(size);
    label->align(align | FL_ALIGN_INSIDE);
    return label;
}

// The value is the box's start state, which stays when the settings file gives none for it.
toolkit::CheckBox* CheckBox(int x, int y, const char* caption, std::int16_t value) {
    auto* box = new toolkit::CheckBox(x, y, 107, 16, caption);
    box->labelfont(toolkit::ArialBold);
    box->labelsize(toolkit::Points8);
    box->SetValue(value);
    return box;
}

}  // namespace

FrmConfig::FrmConfig() : toolkit::Form(217, 136, "Preferences") {
    labelfont(toolkit::Arial);
    labelsize(toolkit::Points8);
    SetHelpContext(PreferencesHelpContext);
    begin();
    cmdConfig = new toolkit::PictureButton(145, 107, 67, 20, WindowPicture("face_Ok"));
    cmdConfig->callback([](Fl_Widget*) { frmConfig().cmdConfig_Click(); });

    sldSpeed = new toolkit::TickSlider(30, 24, 158, 34);
    // 1 to 66 milliseconds per frame, starting at 10 until settings load; the left end is labelled
    // Faster because a lower value is a shorter frame period.
    sldSpeed->SetRange(SpeedMinimum, SpeedMaximum);
    sldSpeed->SetTickFrequency(10);
    sldSpeed->SetPageStep(5);
    sldSpeed->SetValue(SpeedDesignValue);
    sldSpeed->color(color());

    // Music starts unticked and effects ticked; only Music has a click handler, which starts or
    // stops the music slot at once.
    chkMusic = CheckBox(19, 80, "Music", 0);
    chkMusic->callback([](Fl_Widget*) { frmConfig().chkMusic_Click(); });
    chkSFX = CheckBox(19, 105, "Sound Effects", 1);

    cmdHelp = new toolkit::PictureButton(145, 85, 67, 20, WindowPicture("face_Help"));
    cmdHelp->callback([](Fl_Widget*) { frmConfig().cmdHelp_Click(); });

    Label1 = Label(72, 9, 62, 14, "Frame Rate", toolkit::Points8, FL_ALIGN_CENTER);
    Label2 = Label(30, 13, 23, 10, "Faster", toolkit::Points6, FL_ALIGN_LEFT);
    Label3 = Label(161, 13, 25, 10, "Slower", toolkit::Points6, FL_ALIGN_RIGHT);
    end();
    FixSize();
    SetFrameButtons(toolkit::FrameButtons::CloseOnly);
    SetWindowType(toolkit::WindowType::Utility);
    CenterOnScreen();
}

void FrmConfig::chkMusic_Click() {
    if (chkMusic->Value() == 1) {
        PlaySound(MusicSlot);
    } else {
        FlushChannel(MusicSlot);
    }
}

void FrmConfig::cmdConfig_Click() {
    PlaySound(ClickSlot);
    Hide();
}

void FrmConfig::cmdHelp_Click() {
    PlaySound(ClickSlot);
    // Answered at this dialog's help context, the Preferences topic.
    toolkit::SendHelpKey();
}

void FrmConfig::Form_Unload(std::int16_t& Cancel) {
    // The dialog stays loaded (-1 cancels the close): its values are the settings.
    Cancel = -1;
    PlaySound(ClickSlot);
    Hide();
}

std::int16_t FrmConfig::EffectsValue() const { return chkSFX->Value(); }

void FrmConfig::SetEffectsValue(std::int16_t value) { chkSFX->SetValue(value); }

std::int16_t FrmConfig::MusicValue() const { return chkMusic->Value(); }

void FrmConfig::SetMusicValue(std::int16_t value) {
    // Returning early keeps an unchanged value from playing the music slot again or flushing it; a
    // changed value runs the same handler as a click, so 1 starts the music and 0 flushes it.
    if (chkMusic->Value() == value) return;
    chkMusic->SetValue(value);
    chkMusic_Click();
}

void FrmConfig::DisableEffectsBox() { chkSFX->deactivate(); }

void FrmConfig::DisableMusicBox() { chkMusic->deactivate(); }

void FrmConfig::MessageBox(const std::string& text, const std::string& title) { toolkit::MessageBox(text, title); }

std::int32_t FrmConfig::SpeedValue() const { return sldSpeed->Value(); }

void FrmConfig::SetSpeedValue(std::int32_t value) { sldSpeed->SetValue(value); }

FrmConfig& frmConfig() {
    // Created on first call, which also gives the slider and boxes their start values; the form is
    // never deleted.
    static FrmConfig* form = new FrmConfig;
    return *form;
}
