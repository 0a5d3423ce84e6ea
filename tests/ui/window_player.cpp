// The Qt window's player of scripts.
#include "window_player.h"

#include "behaviour/control_id.h"
#include "fake_dialogs.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/frm_turing.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace bandomat::testing {

namespace {

// The controls with their kinds, in the order of control_id.h.
struct Found {
    ControlId id;
    // Borrowed from the window's object tree, so it is valid only as long as the window and this
    // child exist.
    QObject* object = nullptr;
    std::string kind;
};

// The tests run in order and a qobject_cast also accepts derived classes, so the first match
// decides. A class that derives from one listed here has to be tested before its base, or it gets
// the base's kind. An object that matches nothing, or a null pointer, gives "other".
std::string kindOf(const QObject* o) {
    if (qobject_cast<const frmTuring*>(o) != nullptr) {
        return "window";
    }
    if (qobject_cast<const ProtocolPane*>(o) != nullptr) {
        return "protocol";
    }
    if (qobject_cast<const QLineEdit*>(o) != nullptr ||
        qobject_cast<const QTextEdit*>(o) != nullptr) {
        return "edit";
    }
    if (qobject_cast<const QScrollBar*>(o) != nullptr) {
        return "range";
    }
    if (qobject_cast<const QPushButton*>(o) != nullptr) {
        return "button";
    }
    if (qobject_cast<const QLabel*>(o) != nullptr) {
        return "label";
    }
    if (qobject_cast<const QMenu*>(o) != nullptr || qobject_cast<const QAction*>(o) != nullptr) {
        return "menu";
    }
    if (qobject_cast<const PictureBox*>(o) != nullptr) {
        return "picture";
    }
    if (qobject_cast<const Shape*>(o) != nullptr) {
        return "shape";
    }
    return "other";
}

// Every descendant whose object name parses as a control goes into a map keyed by control number
// and index. The map's sorted keys, not the order of Qt's object tree, give the order of the
// result, so element 2 of a control array comes before element 10.
std::vector<Found> findControls(frmTuring& w) {
    std::map<std::pair<int, int>, Found> byId;
    QList<QObject*> objects = w.findChildren<QObject*>();
    // findChildren returns descendants only, so the window has to be added by hand to be listed as
    // a control itself.
    objects.prepend(&w);
    for (QObject* o : objects) {
        // Qt's own helper objects, such as viewports and layouts, carry names that are no control
        // names and drop out here.
        const std::optional<ControlId> id = controlFromObjectName(o->objectName().toStdString());
        if (!id) {
            continue;
        }
        const std::pair<int, int> key{static_cast<int>(id->control), id->index};
        // The menu and its action share a name: the menu stands for both.
        if (byId.count(key) && qobject_cast<QMenu*>(byId[key].object) != nullptr) {
            continue;
        }
        // Assigning replaces an earlier entry, so a menu found after its action takes the action's
        // place. With the check above, the menu wins in either order.
        byId[key] = {*id, o, kindOf(o)};
    }
    std::vector<Found> out;
    for (auto& [key, found] : byId) {
        out.push_back(found);
    }
    return out;
}

// A caption as shown: "&&" is an ampersand, a single "&" marks the mnemonic and is not shown.
QString shownCaption(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after the "&" is copied without a look at what it is, which covers both
        // cases: "&Neu && Alt" becomes "Neu & Alt". An "&" at the very end has nothing to mark and
        // stays in the text.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// Reads one control's state as a user would see it. The object has to be the window, a menu, an
// action or a widget below the window; the branches are ordered so that each of these reaches the
// right reading.
ControlValue valueOf(frmTuring& w, QObject* o) {
    ControlValue v;
    if (o == &w) {
        v.text = w.windowTitle().toStdString();
        v.shown = w.isVisible();
        v.enabled = w.isEnabled();
        return v;
    }
    // A QMenu is a widget too, but its own visibility says only whether it is popped up. Its
    // menuAction tells whether the entry is there and enabled, so this test has to come before the
    // widget part.
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        v.text = shownCaption(menu->title()).toStdString();
        v.shown = menu->menuAction()->isVisible();
        v.enabled = menu->menuAction()->isEnabled();
        return v;
    }
    // A QAction is no QWidget, so it has to be dealt with before the cast below, whose result is
    // used unchecked.
    if (auto* action = qobject_cast<QAction*>(o)) {
        v.text = shownCaption(action->text()).toStdString();
        v.shown = action->isVisible();
        v.enabled = action->isEnabled();
        return v;
    }
    auto* widget = qobject_cast<QWidget*>(o);
    // isVisibleTo ignores whether the window itself is on the screen, but a hidden parent between
    // the two still counts as hidden.
    v.shown = widget->isVisibleTo(&w);
    v.enabled = widget->isEnabled();
    if (auto* edit = qobject_cast<QLineEdit*>(o)) {
        v.text = edit->text().toStdString();
    } else if (auto* text = qobject_cast<QTextEdit*>(o)) {
        v.text = text->toPlainText().toStdString();
    } else if (auto* bar = qobject_cast<QScrollBar*>(o)) {
        v.text = std::to_string(bar->value());
        // The form is minimum..maximum/single step/page step: a bar from 0 to 6 with steps 1 and 2
        // gives "0..6/1/2". The other kinds leave the range empty, and pictures and shapes leave
        // the text empty as well.
        v.range = std::to_string(bar->minimum()) + ".." + std::to_string(bar->maximum()) + "/" +
                  std::to_string(bar->singleStep()) + "/" + std::to_string(bar->pageStep());
    } else if (auto* button = qobject_cast<QPushButton*>(o)) {
        v.text = shownCaption(button->text()).toStdString();
    } else if (auto* label = qobject_cast<QLabel*>(o)) {
        v.text = label->text().toStdString();
    }
    return v;
}

std::vector<std::string> protocolOf(const frmTuring& w) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < w.Text1->lineCount(); ++i) {
        lines.push_back(w.Text1->line(i).toStdString());
    }
    return lines;
}

// Where the pointer goes on a control, as fractions of its width and height: the middle, or
// where something covers the middle, the first of these that the pointer hits the control at.
constexpr std::pair<double, double> kHitPoints[] = {
    {0.5, 0.5}, {0.5, 0.2}, {0.5, 0.8}, {0.2, 0.5}, {0.8, 0.5},
    {0.2, 0.2}, {0.8, 0.2}, {0.2, 0.8}, {0.8, 0.8},
};

// Owns one window and its faked dialogs for the length of one script. perform() sends each action
// to its method, which returns whether it was carried out and leaves reasons in note_ and file
// contents in saved_; play() collects both into the step. The controls are looked up once, in the
// constructor, so the list and its order stay the same for all steps.
class Player {
public:
    Player(const QString& folder, int runLimitMs) : folder_(folder), runLimitMs_(runLimitMs) {
        // Set before the window is shown, so that a dialog asked for during start-up already
        // reaches the fake.
        w_.setDialogs(&dialogs_);
        w_.show();
        if (!QTest::qWaitForWindowExposed(&w_)) {
            note_ = "the window was not shown";
        }
        // Keyboard focus takes effect only in the active window, and press() and type() rely on
        // focus. A failed wait does not end the script; it leaves a note that play() puts on the
        // start step.
        w_.activateWindow();
        if (!QTest::qWaitForWindowActive(&w_)) {
            note_ = "the window did not become active";
        }
        controls_ = findControls(w_);
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            // Stores positions in controls_, so that vector must not be reordered or shortened
            // afterwards.
            byName_[objectName(controls_[i].id)] = i;
        }
        // The pointer starts on the menu bar, where no handler listens.
        moveTo(QPoint(1, 1));
        settle();
    }
    // Members are destroyed in reverse order of declaration, dialogs_ before w_, so the window has
    // to let go of the dialogs first.
    ~Player() { w_.setDialogs(nullptr); }

    std::vector<WindowControl> controls() const {
        std::vector<WindowControl> out;
        for (const Found& f : controls_) {
            out.push_back({objectName(f.id), f.kind});
        }
        return out;
    }

    // The result holds a "start" step and then one step per action tried, so a script of 5 actions
    // gives 6 steps, or fewer if the window closes on the way. An action that could not be done is
    // still recorded, as skipped, and the script goes on.
    ScriptResult play(const Script& script) {
        ScriptResult result;
        result.controls = controls();
        result.steps.push_back(snapshot("start"));
        result.steps.back().note = note_;
        for (const ScriptAction& action : script.actions) {
            if (w_.closing()) {
                break; // the program has ended: nothing more to do
            }
            // The fake's list of boxes grows over the whole script; remembering its length lets
            // the loop below copy only the boxes this action brought up.
            const std::size_t boxesBefore = dialogs_.boxes.size();
            saved_.clear();
            note_.clear();
            // The previous step is passed by reference into the vector. That holds because the new
            // step is pushed only after perform() has returned.
            const bool done = perform(action, result.steps.back());
            // Queued work has to finish before the snapshot, or its effects and boxes would be
            // booked on the next action.
            settle();
            StepState step = snapshot(describe(action));
            step.skipped = !done;
            step.note = note_;
            for (std::size_t b = boxesBefore; b < dialogs_.boxes.size(); ++b) {
                const FakeDialogs::Box& box = dialogs_.boxes[b];
                step.boxes.push_back({box.title.toStdString(), box.text.toStdString(),
                                      box.informative.toStdString()});
            }
            step.saved = saved_;
            result.steps.push_back(std::move(step));
        }
        return result;
    }

private:
    // Null for a name the window does not have, which includes the empty name; callers turn that
    // into a skipped step.
    QObject* find(const std::string& name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : controls_[it->second].object;
    }

    // The first of kHitPoints on the control that the pointer hits there; otherwise the note
    // says why not: "hidden", or "covered by" the control that the pointer hits in the middle.
    // With `at` (fractions >= 0), that point alone is tried.
    std::optional<QPoint> hitPoint(QWidget* control, std::pair<double, double> at = {-1, -1}) {
        // Being disabled is not checked here: the click or move is still sent, and Qt decides what
        // a disabled control makes of it.
        if (!control->isVisibleTo(&w_)) {
            note_ = "hidden";
            return std::nullopt;
        }
        const QRect r = control->rect();
        const std::vector<std::pair<double, double>> points =
            at.first >= 0 ? std::vector<std::pair<double, double>>{at}
                          : std::vector<std::pair<double, double>>(std::begin(kHitPoints),
                                                                   std::end(kHitPoints));
        // On a control of 100 by 20 pixels, the fractions 0.5 and 0.2 give the point (50, 4) in
        // the control, which is then mapped to window coordinates. A fraction of 1.0 gives 100,
        // one past the last pixel, and so misses.
        for (const auto& [fx, fy] : points) {
            const QPoint point = control->mapTo(
                &w_, QPoint(static_cast<int>(r.width() * fx), static_cast<int>(r.height() * fy)));
            QWidget* hit = w_.childAt(point);
            // childAt returns the innermost widget, which for a composite control is one of its
            // inner parts; a hit on such a part counts as a hit on the control.
            if (hit != nullptr && (hit == control || control->isAncestorOf(hit))) {
                return point;
            }
        }
        const QPoint probe = at.first >= 0 ? QPoint(static_cast<int>(r.width() * at.first),
                                                    static_cast<int>(r.height() * at.second))
                                           : r.center();
        QWidget* named = w_.childAt(control->mapTo(&w_, probe));
        // The covering widget may be an unnamed helper, so this climbs to the nearest parent with
        // a control's name, which makes the note readable.
        while (named != nullptr && !controlFromObjectName(named->objectName().toStdString())) {
            named = named->parentWidget();
        }
        note_ = "covered by " + (named ? named->objectName().toStdString() : "nothing");
        return std::nullopt;
    }

    // Pointer moves go through here to keep last_ true, in window coordinates. Asked for (50, 4)
    // twice in a row, it goes to (51, 4) and back the second time, so the control gets a move
    // event again.
    void moveTo(QPoint point) {
        // A move to where the pointer is would be dropped as a repeat: come from beside it.
        if (point == last_) {
            QTest::mouseMove(w_.windowHandle(), point + QPoint(1, 0));
        }
        QTest::mouseMove(w_.windowHandle(), point);
        last_ = point;
    }

    // The move comes first so that hover handlers run before the button goes down, as with a real
    // mouse. The point was chosen before that move: if a handler shows something there, the click
    // lands on the new widget.
    void clickAt(QPoint point) {
        moveTo(point);
        QTest::mouseClick(w_.windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // A menu command as the user chooses it: only when it is there; a disabled one does nothing.
    bool choose(QAction* action) {
        if (!action->isVisible()) {
            note_ = "hidden";
            return false;
        }
        // Choosing a disabled command still returns true, since the user can try it and see
        // nothing happen; the step is not marked as skipped.
        if (action->isEnabled()) {
            action->trigger();
        }
        return true;
    }

    bool click(const ScriptAction& a) {
        const std::string& id = a.id;
        QObject* o = find(id);
        if (o == nullptr) {
            note_ = "no control " + id;
            return false;
        }
        // Has to come before the widget cast, which a QMenu would pass.
        if (qobject_cast<QMenu*>(o) != nullptr) {
            note_ = "a menu is not clicked on its own";
            return false;
        }
        if (auto* action = qobject_cast<QAction*>(o)) {
            return choose(action);
        }
        auto* widget = qobject_cast<QWidget*>(o);
        // With atX below zero hitPoint tries its own list of points; otherwise only the script's
        // point counts.
        const std::optional<QPoint> point =
            widget ? hitPoint(widget, {a.atX, a.atY}) : std::nullopt;
        if (!point) {
            return false;
        }
        clickAt(*point);
        return true;
    }

    // Moves the pointer without a click. Names that belong to no widget, such as a menu command's,
    // are reported as not done.
    bool hover(const ScriptAction& a) {
        auto* widget = qobject_cast<QWidget*>(find(a.id));
        const std::optional<QPoint> point =
            widget ? hitPoint(widget, {a.atX, a.atY}) : std::nullopt;
        if (!point) {
            return false;
        }
        moveTo(*point);
        return true;
    }

    // Works the button by keyboard, so unlike click() it does not care whether another control
    // covers it. Taking the focus also makes the previous control lose it, with the handlers that
    // go with that.
    bool press(const std::string& id) {
        auto* button = qobject_cast<QPushButton*>(find(id));
        if (button == nullptr) {
            note_ = "no button";
            return false;
        }
        if (!button->isVisibleTo(&w_) || !button->isEnabled()) {
            // A button that is both hidden and disabled is noted as "disabled".
            note_ = button->isEnabled() ? "hidden" : "disabled";
            return false;
        }
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        return true;
    }

    // Replaces the whole content by keystrokes rather than by setText, so the box's key handling,
    // length limit and validators take part. What ends up in the box can therefore differ from
    // a.text.
    bool type(const ScriptAction& a) {
        auto* widget = qobject_cast<QWidget*>(find(a.id));
        if (widget == nullptr || (qobject_cast<QLineEdit*>(widget) == nullptr &&
                                  qobject_cast<QTextEdit*>(widget) == nullptr)) {
            note_ = "no text box";
            return false;
        }
        if (!widget->isVisibleTo(&w_) || !widget->isEnabled()) {
            note_ = widget->isEnabled() ? "hidden" : "disabled";
            return false;
        }
        widget->setFocus(Qt::TabFocusReason);
        // Select all, so that the first key typed overwrites the old content. With no text to
        // type, Backspace deletes the selection instead.
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        if (a.text.empty()) {
            QTest::keyClick(widget, Qt::Key_Backspace);
        } else {
            // Key by key; a character outside ASCII comes as its text, as an input method gives it.
            for (const QChar c : QString::fromStdString(a.text)) {
                // The keyClick overload for char takes ASCII only. The loop goes over UTF-16
                // units, so "ä" is a single unit and takes the other branch.
                if (c.unicode() < 0x80) {
                    QTest::keyClick(widget, static_cast<char>(c.unicode()));
                } else {
                    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                }
            }
        }
        return true;
    }

    bool setRange(const ScriptAction& a) {
        auto* bar = qobject_cast<QScrollBar*>(find(a.id));
        if (bar == nullptr) {
            note_ = "no range";
            return false;
        }
        if (!bar->isVisibleTo(&w_) || !bar->isEnabled()) {
            note_ = bar->isEnabled() ? "hidden" : "disabled";
            return false;
        }
        // Qt clamps the value to the bar's limits, so 9 on a bar that ends at 6 sets 6, and it
        // signals a change only if the value differs from the current one.
        bar->setValue(a.value);
        return true;
    }

    // Writes the script's bytes to the folder and then chooses the load command, with the bare
    // file name as the dialog's answer. That name resolves because playScript has made the folder
    // the current one.
    bool open(const ScriptAction& a) {
        QFile file(QDir(folder_).filePath(QString::fromStdString(a.file)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(a.bytes.data(), static_cast<qint64>(a.bytes.size())) !=
                static_cast<qint64>(a.bytes.size())) {
            note_ = "the file could not be written";
            return false;
        }
        // Closing flushes the bytes to disk before the window reads the file.
        file.close();
        // The answer has to be queued before choose(), because trigger() runs the command's
        // handler before it returns.
        dialogs_.openAnswers.push_back(QString::fromStdString(a.file));
        const bool done = choose(w_.cmdladen);
        // If the command was hidden, disabled or did not ask, the answer is still queued; dropping
        // it keeps it from answering a later dialog.
        dialogs_.openAnswers.clear();
        return done;
    }

    bool save(const ScriptAction& a) {
        const QString path = QDir(folder_).filePath(QString::fromStdString(a.file));
        // With an older file of that name gone, a file found afterwards must come from this save.
        QFile::remove(path);
        dialogs_.saveAnswers.push_back(QString::fromStdString(a.file));
        const bool done = choose(w_.cmdspeichern);
        dialogs_.saveAnswers.clear();
        QFile file(path);
        // No file means nothing was written: saved_ stays empty although the command itself may
        // count as done. A file that is there is read as raw bytes and then removed, so the folder
        // is left without it.
        if (file.open(QIODevice::ReadOnly)) {
            saved_.push_back(file.readAll().toStdString());
            file.close();
            QFile::remove(path);
        }
        return done;
    }

    // Start, and Stop once the counter shows the count (in the wait after that pass, where a
    // user would see it); the run then ends at its loop test, or earlier by itself.
    bool run(const ScriptAction& a) {
        const std::optional<QPoint> start = hitPoint(w_.Command2);
        if (!start) {
            return false;
        }
        bool stopped = false;
        QElapsedTimer clock;
        clock.start();
        // Declared after the variables its handler captures by reference, so it is destroyed
        // before them.
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (stopped) {
                // After the Stop the clock counts from that click. If the limit passes and neither
                // Abbruch nor Fehler is set, the handler is called directly, without the pointer.
                if (clock.elapsed() > runLimitMs_ && !w_.Abbruch && !w_.Fehler) {
                    note_ = "the run went on after Stop";
                    w_.Command1_Click();
                }
                return;
            }
            // With a value of 5, ticks that read "4" wait and the first that reads 5 or more
            // clicks Stop. Text that is no number reads as 0. The time limit also applies here, so
            // a run that does not reach its count still gets a Stop.
            if (w_.txtSchritte->text().toLongLong() >= a.value || clock.elapsed() > runLimitMs_) {
                // From now on the ticks take the branch above, so Stop is clicked once only.
                stopped = true;
                clock.restart();
                if (const std::optional<QPoint> stop = hitPoint(w_.Command1)) {
                    clickAt(*stop);
                } else {
                    note_ = "Stop could not be clicked";
                    w_.Command1_Click();
                }
            }
        });
        // Has to start before the click on Start: the ticks arrive only while events are processed
        // inside clickAt() and settle(). If the run ends before the count is reached, the timer
        // stops without a Stop click.
        watch.start();
        clickAt(*start);
        settle();
        watch.stop();
        return true;
    }

    // Presses nothing, since the faked dialogs have dealt with the box already. It checks that the
    // step just before recorded a box and that the button asked for is "OK". play() has emptied
    // note_ beforehand, so an empty note means success.
    bool answer(const ScriptAction& a, const StepState& before) {
        if (before.boxes.empty()) {
            note_ = "no box to answer";
        } else if (a.text != "OK") {
            note_ = "no button " + a.text;
        }
        return note_.empty();
    }

    bool perform(const ScriptAction& a, const StepState& before) {
        using Kind = ScriptAction::Kind;
        switch (a.kind) {
        case Kind::Click:
            return click(a);
        case Kind::Press:
            return press(a.id);
        case Kind::Hover:
            return hover(a);
        case Kind::Type:
            return type(a);
        case Kind::Range:
            return setRange(a);
        case Kind::Open:
            return open(a);
        case Kind::Save:
            return save(a);
        case Kind::Run:
            return run(a);
        case Kind::Answer:
            return answer(a, before);
        }
        // Reached only by a value outside the enumerators. The switch has no default, so a
        // compiler with switch warnings can point out a kind added later.
        return false;
    }

    // What the action set going runs from the event queue (a Start put off during a scroll).
    void settle() {
        // One round may post work for the next, hence several; the short wait lets timers that are
        // due fire. It ends early once the window is closing.
        for (int round = 0; round < 3 && !w_.closing(); ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QTest::qWait(2);
        }
    }

    StepState snapshot(const std::string& action) {
        StepState step;
        step.action = action;
        // Goes through controls_ in its fixed order, so value i of each step belongs to control i
        // of the result's list.
        for (const Found& f : controls_) {
            step.values.push_back(valueOf(w_, f.object));
        }
        step.caption = w_.windowTitle().toStdString();
        step.protocol = protocolOf(w_);
        step.quit = w_.closing();
        return step;
    }

    QString folder_;
    int runLimitMs_;
    frmTuring w_;
    FakeDialogs dialogs_;
    std::vector<Found> controls_;
    std::map<std::string, std::size_t> byName_;
    // Outside the window, so the first move cannot be taken for a repeat.
    QPoint last_{-1, -1};
    std::vector<std::string> saved_;
    // Why the current action failed or what was odd about it. An action can be done and still
    // carry a note, as when a run had to be stopped by the handler.
    std::string note_;
};

} // namespace

// The same list as Player::controls(), but for a window the caller already has; randomScript takes
// it to know which names exist.
std::vector<WindowControl> windowControls(frmTuring& window) {
    std::vector<WindowControl> out;
    for (const Found& f : findControls(window)) {
        out.push_back({objectName(f.id), f.kind});
    }
    return out;
}

// Pass folder as an absolute path: open() and save() resolve it again after the current directory
// has changed. That directory belongs to the whole process, so nothing else may depend on it while
// a script plays.
ScriptResult playScript(const Script& script, const QString& folder, int runLimitMs) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    ScriptResult result;
    {
        // The inner block destroys the player and its window before the old directory is restored.
        Player player(folder, runLimitMs);
        result = player.play(script);
    }
    QDir::setCurrent(before);
    return result;
}

} // namespace bandomat::testing
