#include "platform/fltk/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
// For Fl_X, FLTK's record of a shown window: whether its first Expose has come.
#define FL_INTERNALS
#include <FL/x.H>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

#include "platform/fltk/display.h"

// FLTK's switch for the WM_TRANSIENT_FOR it gives modal and non-modal windows.
extern int fl_disable_transient_for;

namespace toolkit {
namespace {

// A window manager that has not put a window on screen by then is busy elsewhere; the program
// goes on as if it had.
constexpr auto OnScreenTimeout = std::chrono::seconds(1);
// How often a window that has its first picture is looked at until its frame is on screen too.
constexpr double ViewableCheckSeconds = 0.005;
// A manager that answers the frame question does so within a few milliseconds; one that has not
// by then is taken never to answer, and is not asked to be waited for again.
constexpr auto FrameAnswerTimeout = std::chrono::milliseconds(250);
// A manager writes the frame of a window it has just put on screen as soon as it has drawn it.
constexpr auto ShownFrameTimeout = std::chrono::milliseconds(500);
bool questionsUnanswered = false;
bool shownFramesUnsaid = false;

Atom Intern(const char* name) { return XInternAtom(fl_display, name, False); }

void WriteFrameButtons(Window window, FrameButtons buttons) {
    if (buttons == FrameButtons::All) return;
    // _MOTIF_WM_HINTS, the hints window managers read for a frame's buttons: flags,
    // functions, decorations, input mode, status.
    constexpr long FunctionsGiven = 1, DecorationsGiven = 2;
    constexpr long Move = 4, Minimize = 8, Close = 32;
    constexpr long Border = 2, Title = 8, Menu = 16, MinimizeBox = 32;
    long functions = Move;
    long decorations = Border | Title;
    if (buttons != FrameButtons::MoveOnly) {
        functions |= Close;
        decorations |= Menu;
    }
    if (buttons == FrameButtons::MinimizeAndClose) {
        functions |= Minimize;
        decorations |= MinimizeBox;
    }
    long hints[5] = {FunctionsGiven | DecorationsGiven, functions, decorations, 0, 0};
    const Atom atom = Intern("_MOTIF_WM_HINTS");
    XChangeProperty(fl_display, window, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
}

void WriteWindowType(Window window, WindowType type) {
    if (type == WindowType::Normal) return;
    const Atom kind = Intern(type == WindowType::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_UTILITY");
    XChangeProperty(fl_display, window, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&kind), 1);
}

// A property of 32-bit items (X hands them over as longs); empty when the window has none.
std::vector<long> ReadProperty(Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    const int status = XGetWindowProperty(fl_display, window, Intern(name), 0, 4096, False, type, &actualType, &format,
                                          &count, &remaining, &data);
    if (status == Success && actualType == type && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// _NET_FRAME_EXTENTS of a window: left, right, top, bottom; false while it has none.
bool ReadFrame(Window window, Frame& frame) {
    const std::vector<long> sides = ReadProperty(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (sides.size() != 4) return false;
    frame = {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
             static_cast<int>(sides[3])};
    return true;
}

// A window manager that follows the desktop hints names a window of its own on the root, which
// names itself back.
bool WindowManagerRunning() {
    const std::vector<long> check =
        ReadProperty(RootWindow(fl_display, fl_screen), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1) return false;
    const std::vector<long> back = ReadProperty(static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return back.size() == 1 && back[0] == check[0];
}

bool WindowManagerSupports(const char* hint) {
    if (!WindowManagerRunning()) return false;
    const std::vector<long> hints = ReadProperty(RootWindow(fl_display, fl_screen), "_NET_SUPPORTED", XA_ATOM);
    const long wanted = static_cast<long>(Intern(hint));
    return std::find(hints.begin(), hints.end(), wanted) != hints.end();
}

Bool IsFrameNotice(Display*, XEvent* event, XPointer window) {
    return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window*>(window) &&
           event->xproperty.atom == Intern("_NET_FRAME_EXTENTS");
}

// Waits until the window's manager has written its frame, or the deadline has passed; the events
// of everything else stay queued for FLTK. The window must report its property changes.
bool WaitForFrame(Window window, Frame& frame, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        XEvent event;
        while (XCheckIfEvent(fl_display, &event, IsFrameNotice, reinterpret_cast<XPointer>(&window))) {
        }
        if (ReadFrame(window, frame)) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Everything sent so far is read: the connection wakes us only for something new.
        pollfd connection{ConnectionNumber(fl_display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
}

// Asks the server to report a window's property changes to us, keeping what FLTK asked for.
void ReportPropertyChanges(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, window, &attributes) && !(attributes.your_event_mask & PropertyChangeMask)) {
        XSelectInput(fl_display, window, attributes.your_event_mask | PropertyChangeMask);
    }
}

bool Viewable(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(fl_display, window, &attributes) && attributes.map_state == IsViewable;
}

void SendToWindowManager(Window window, const char* message, std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(message);
    event.xclient.format = 32;
    int at = 0;
    for (const long item : data) event.xclient.data.l[at++] = item;
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

// A question of the frame, asked with an unmapped stand-in window.
struct FrameQuestion {
    Window probe = 0;
    bool answered = false;
    Frame frame;
};

constexpr unsigned ProbeSize = 100;
std::map<WindowHints, FrameQuestion> questions;

// ICCCM's WM_STATE, which a manager sets to IconicState on a window it has minimised.
bool Iconic(Window window) {
    const std::vector<long> state = ReadProperty(window, "WM_STATE", Intern("WM_STATE"));
    return !state.empty() && state[0] == IconicState;
}

// Once the modal window brought back is on screen, the keyboard is its own again.
void ReturnKeyboardToModal(void*) {
    Fl_Window* modal = Fl::modal();
    if (!modal || !modal->shown()) return;
    WaitUntilOnScreen(*modal);
    GiveKeyboard(*modal);
}

// A modal window has no minimise box of its own, but some managers add one (or minimise a
// window with the window it belongs to): minimised, it would leave the other windows blocked
// with nothing on screen to answer. It comes straight back, with the keyboard.
void BringBackModal(Window modal) {
    // Mapping a minimised window restores it; a manager that keeps it mapped is asked as a pager
    // asks.
    XMapRaised(fl_display, modal);
    if (WindowManagerSupports("_NET_ACTIVE_WINDOW")) {
        constexpr long FromApplication = 1;
        SendToWindowManager(modal, "_NET_ACTIVE_WINDOW", {FromApplication, CurrentTime, 0});
    }
    XFlush(fl_display);
    // Not from inside this event: waiting for the window runs the event loop.
    Fl::add_timeout(0.0, ReturnKeyboardToModal);
}

int KeepModalUp(void* event, void*) {
    const XEvent& xevent = *static_cast<const XEvent*>(event);
    Fl_Window* modal = Fl::modal();
    if (!modal || !modal->shown()) return 0;
    const Window modalWindow = fl_xid(modal);
    // The modal window itself: mapped, it tells of its state changes from now on; minimised by
    // its manager, it comes back.
    if (xevent.type == MapNotify && xevent.xmap.window == modalWindow) {
        ReportPropertyChanges(modalWindow);
        return 0;
    }
    const bool stateChanged = (xevent.type == UnmapNotify && xevent.xunmap.window == modalWindow) ||
                              (xevent.type == PropertyNotify && xevent.xproperty.window == modalWindow &&
                               xevent.xproperty.atom == Intern("WM_STATE"));
    if (stateChanged) {
        if (Iconic(modalWindow)) BringBackModal(modalWindow);
        return 0;
    }
    Window changed = 0;
    if (xevent.type == MapNotify) changed = xevent.xmap.window;
    if (xevent.type == ConfigureNotify) changed = xevent.xconfigure.window;
    if (!changed || changed == modalWindow) return 0;
    // Only the program's own top-level windows count; a tooltip or menu rides above anything.
    const Fl_Window* window = fl_find(changed);
    if (!window || window->parent() || window->override()) return 0;
    XRaiseWindow(fl_display, modalWindow);
    // A window mapped anew (the X window of a blocked one, recreated after it was destroyed)
    // may have been handed the keyboard.
    if (xevent.type == MapNotify && Viewable(modalWindow)) {
        XSetInputFocus(fl_display, modalWindow, RevertToParent, CurrentTime);
    }
    // FLTK still handles the event.
    return 0;
}

// The shown windows whose frame is still to be told, and what to do once it is.
std::map<Window, std::pair<Fl_Window*, void (*)(Fl_Window&)>> untoldFrames;

int FrameTold(void* event, void*) {
    const XEvent& xevent = *static_cast<const XEvent*>(event);
    if (xevent.type != PropertyNotify || xevent.xproperty.atom != Intern("_NET_FRAME_EXTENTS")) return 0;
    const auto waiting = untoldFrames.find(xevent.xproperty.window);
    if (waiting == untoldFrames.end()) return 0;
    const auto [window, done] = waiting->second;
    untoldFrames.erase(waiting);
    done(*window);
    return 0;
}

}  // namespace

ManagerHold::ManagerHold() {
    OpenDisplay();
    // weston's X window manager puts a window that belongs to another (FLTK makes a modal one
    // belong to the program's first window) where it likes, not where the program puts it; a
    // later change of that hint there throws the place away again.
    fl_disable_transient_for = ManagerTellsNoFrames() ? 1 : 0;
    // The manager's own requests wait meanwhile: it reads the window's hints only after ours.
    XGrabServer(fl_display);
}

ManagerHold::~ManagerHold() {
    XUngrabServer(fl_display);
    XFlush(fl_display);
    fl_disable_transient_for = 0;
}

void WriteWindowHints(const Fl_Window& window, const WindowHints& hints) {
    const Window xid = fl_xid(&window);
    if (!xid) return;
    WriteFrameButtons(xid, hints.buttons);
    if (!ManagerTellsNoFrames()) {
        WriteWindowType(xid, hints.type);
        return;
    }
    // weston's X window manager puts a utility window at a place of its own reckoning, and
    // never gives it the keyboard: there it is a dialog.
    WriteWindowType(xid, hints.type == WindowType::Utility ? WindowType::Dialog : hints.type);
}

bool ManagerTellsNoFrames() { return WindowManagerRunning() && !WindowManagerSupports("_NET_FRAME_EXTENTS"); }

void RequestFrameButtons(const Fl_Window& window, FrameButtons buttons) {
    if (const Window xid = fl_xid(&window)) WriteFrameButtons(xid, buttons);
}

bool WindowHints::operator<(const WindowHints& other) const {
    return std::tie(buttons, type, resizable) < std::tie(other.buttons, other.type, other.resizable);
}

void AskFrame(const WindowHints& hints) {
    OpenDisplay();
    if (questions.count(hints) || !WindowManagerSupports("_NET_REQUEST_FRAME_EXTENTS")) return;
    // An unmapped stand-in with the same hints: the manager writes on it the frame it would give.
    const Window root = RootWindow(fl_display, fl_screen);
    const Window probe = XCreateSimpleWindow(fl_display, root, 0, 0, ProbeSize, ProbeSize, 0, 0, 0);
    XSelectInput(fl_display, probe, PropertyChangeMask);
    if (!hints.resizable) {
        XSizeHints* size = XAllocSizeHints();
        size->flags = PMinSize | PMaxSize;
        size->min_width = size->max_width = ProbeSize;
        size->min_height = size->max_height = ProbeSize;
        XSetWMNormalHints(fl_display, probe, size);
        XFree(size);
    }
    WriteFrameButtons(probe, hints.buttons);
    WriteWindowType(probe, hints.type);
    SendToWindowManager(probe, "_NET_REQUEST_FRAME_EXTENTS", {});
    XFlush(fl_display);
    questions[hints] = {probe, false, {}};
}

void AwaitFrame(const WindowHints& hints) {
    const auto asked = questions.find(hints);
    if (!fl_display || asked == questions.end() || questionsUnanswered) return;
    FrameQuestion& question = asked->second;
    if (question.answered) return;
    if (!WaitForFrame(question.probe, question.frame, std::chrono::steady_clock::now() + FrameAnswerTimeout)) {
        questionsUnanswered = true;
        return;
    }
    question.answered = true;
    XDestroyWindow(fl_display, question.probe);
}

Frame ExpectedFrame(const WindowHints& hints) {
    if (!fl_display) return {};
    const auto asked = questions.find(hints);
    if (asked != questions.end()) {
        FrameQuestion& question = asked->second;
        // Looked at, not waited for: that is AwaitFrame's.
        if (!question.answered && ReadFrame(question.probe, question.frame)) {
            question.answered = true;
            XDestroyWindow(fl_display, question.probe);
        }
        if (question.answered) return question.frame;
    }
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        if (!window->border() || window->parent() || window->override()) continue;
        Frame frame;
        if (ReadFrame(fl_xid(window), frame)) return frame;
    }
    return {};
}

Frame ShownFrame(const Fl_Window& window, const Frame& expected) {
    Frame frame = expected;
    if (const Window xid = fl_xid(&window)) ReadFrame(xid, frame);
    return frame;
}

void AwaitShownFrame(Fl_Window& window) {
    const Window xid = window.shown() ? fl_xid(&window) : 0;
    if (!xid || shownFramesUnsaid || !window.border() || !WindowManagerSupports("_NET_FRAME_EXTENTS")) return;
    ReportPropertyChanges(xid);
    Frame frame;
    if (!WaitForFrame(xid, frame, std::chrono::steady_clock::now() + ShownFrameTimeout)) shownFramesUnsaid = true;
}

bool WhenFrameTold(Fl_Window& window, void (*done)(Fl_Window&)) {
    const Window xid = window.shown() ? fl_xid(&window) : 0;
    if (!xid || !window.border() || !WindowManagerSupports("_NET_FRAME_EXTENTS")) return false;
    static bool installed = false;
    if (!installed) {
        Fl::add_system_handler(FrameTold, nullptr);
        installed = true;
    }
    // Listening first: a frame written in between is then read below, or reported.
    ReportPropertyChanges(xid);
    Frame frame;
    if (ReadFrame(xid, frame)) return false;
    untoldFrames[xid] = {&window, done};
    return true;
}

void ForgetFrameUntold(const Fl_Window& window) {
    std::erase_if(untoldFrames, [&window](const auto& waiting) { return waiting.second.first == &window; });
}

void ClientOrigin(const Fl_Window& window, int& x, int& y) {
    x = window.x();
    y = window.y();
    const Window xid = fl_xid(&window);
    Window child = 0;
    if (xid) XTranslateCoordinates(fl_display, xid, RootWindow(fl_display, fl_screen), 0, 0, &x, &y, &child);
}

void MoveClient(Fl_Window& window, int x, int y) {
    window.position(x, y);
    if (const Window xid = fl_xid(&window)) XMoveWindow(fl_display, xid, x, y);
}

void WaitUntilOnScreen(Fl_Window& window) {
    const auto deadline = std::chrono::steady_clock::now() + OnScreenTimeout;
    for (;;) {
        if (!window.shown()) return;
        // The first Expose comes once the window can be seen; a manager's frame around it can
        // still be on its way, and it sends no event of ours when it comes.
        const bool exposed = !Fl_X::i(&window)->wait_for_expose;
        if (exposed && Viewable(fl_xid(&window))) return;
        const std::chrono::duration<double> left = deadline - std::chrono::steady_clock::now();
        if (left.count() <= 0) return;
        Fl::wait(exposed ? std::min(left.count(), ViewableCheckSeconds) : left.count());
    }
}

void TakeKeyboard(Fl_Window& window) {
    WaitUntilOnScreen(window);
    const Window xid = fl_xid(&window);
    if (!xid) return;
    // A window manager is asked to activate it, which raises it too.
    constexpr long FromApplication = 1;
    if (WindowManagerSupports("_NET_ACTIVE_WINDOW")) {
        SendToWindowManager(xid, "_NET_ACTIVE_WINDOW", {FromApplication, CurrentTime, 0});
    }
    GiveKeyboard(window);
}

bool GiveKeyboard(Fl_Window& window) {
    const Window xid = window.shown() ? fl_xid(&window) : 0;
    if (!xid || !Viewable(xid)) return false;
    XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
    return true;
}

void KeepModalWindowUp() {
    static bool installed = false;
    if (installed) return;
    Fl::add_system_handler(KeepModalUp, nullptr);
    installed = true;
}

}  // namespace toolkit
