// A control surface without a screen, for the tests of the handlers: every control is a record
// that starts empty (shown, enabled, black on black, at 0,0), set up by the test through at().
// It behaves as the views do where the handlers depend on it: a change of a text or a value
// calls `changed` (a test wires it to the window's behaviour), setting what a control has
// changes nothing, a narrowed range pulls the value in, places are kept in whole pixels.
// Dialogs answer from a script and are recorded; files are a map of names to bytes.
#pragma once

#include "behaviour/control_surface.h"
#include "behaviour/twips.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bandomat::testing {

class FakeSurface final : public ControlSurface {
public:
    struct State {
        std::string text;
        int value = 0;
        int minimum = 0;
        int maximum = 0;
        bool shown = true;
        bool enabled = true;
        Colour back;
        Colour fore;
        bool bold = false;
        bool readOnly = false;
        Align alignment = Align::Left;
        int leftPx = 0, topPx = 0, widthPx = 0, heightPx = 0;
        std::vector<std::string> lines; // printed lines, or the protocol's
        bool lineOpen = false;
        TextSet lastTextSet = TextSet::IfChanged;
    };

    // A control's record, made on first use; changing it here runs no handler.
    State& at(ControlId id) { return controls_[key(id)]; }
    const State* find(ControlId id) const {
        const auto found = controls_.find(key(id));
        return found == controls_.end() ? nullptr : &found->second;
    }
    // A control's place in pixels, as a view holds it.
    void place(ControlId id, int leftPx, int topPx, int widthPx, int heightPx) {
        State& s = at(id);
        s.leftPx = leftPx;
        s.topPx = topPx;
        s.widthPx = widthPx;
        s.heightPx = heightPx;
    }

    // Runs after every change of a text or a value, with the control changed.
    std::function<void(ControlId)> changed;
    // Every write that changed something, in order: "txtAlphaAnz text  3", "vscAnzZu value 2".
    std::vector<std::string> writes;

    // ---- ControlSurface ----
    std::string text(ControlId id) const override {
        const State* s = find(id);
        return s != nullptr ? s->text : std::string();
    }
    void setText(ControlId id, std::string_view text, TextSet how) override {
        State& s = at(id);
        s.lastTextSet = how;
        if (s.text == text) {
            return;
        }
        s.text = std::string(text);
        note(id, "text " + s.text);
        fire(id);
    }
    int maxLength(ControlId) const override { return textBoxLimit; }

    int value(ControlId id) const override {
        const State* s = find(id);
        return s != nullptr ? s->value : 0;
    }
    void setValue(ControlId id, int value) override {
        State& s = at(id);
        setClamped(id, s, value);
    }
    int minimum(ControlId id) const override {
        const State* s = find(id);
        return s != nullptr ? s->minimum : 0;
    }
    int maximum(ControlId id) const override {
        const State* s = find(id);
        return s != nullptr ? s->maximum : 0;
    }
    void setRange(ControlId id, int minimum, int maximum) override {
        State& s = at(id);
        s.minimum = minimum;
        s.maximum = std::max(minimum, maximum);
        setClamped(id, s, s.value);
    }

    bool shown(ControlId id) const override {
        const State* s = find(id);
        return s == nullptr || s->shown;
    }
    void setShown(ControlId id, bool shown) override { at(id).shown = shown; }
    bool enabled(ControlId id) const override {
        const State* s = find(id);
        return s == nullptr || s->enabled;
    }
    void setEnabled(ControlId id, bool enabled) override { at(id).enabled = enabled; }

    Colour backColor(ControlId id) const override {
        const State* s = find(id);
        return s != nullptr ? s->back : Colour{};
    }
    Colour foreColor(ControlId id) const override {
        const State* s = find(id);
        return s != nullptr ? s->fore : Colour{};
    }
    void setBackColor(ControlId id, Colour colour) override { at(id).back = colour; }
    void setForeColor(ControlId id, Colour colour) override { at(id).fore = colour; }
    void setColours(ControlId id, Colour back, Colour fore) override {
        State& s = at(id);
        s.back = back;
        s.fore = fore;
    }
    void setBold(ControlId id, bool bold) override { at(id).bold = bold; }
    void setLooks(int from, int to, std::span<const ArrayLook> arrays) override {
        for (int i = from; i < to; ++i) {
            for (const ArrayLook& array : arrays) {
                State& s = at({array.array, i});
                s.back = array.look.back;
                s.fore = array.look.fore;
                s.bold = array.look.bold.value_or(s.bold);
                s.readOnly = array.look.readOnly.value_or(s.readOnly);
                s.alignment = array.look.alignment.value_or(s.alignment);
            }
        }
    }

    TwipsRect geometry(ControlId id) const override {
        const State* s = find(id);
        if (s == nullptr) {
            return {};
        }
        return {15 * s->leftPx, 15 * s->topPx, 15 * s->widthPx, 15 * s->heightPx};
    }
    void move(ControlId id, double left, double top) override {
        State& s = at(id);
        s.leftPx = px(left);
        s.topPx = px(top);
    }
    void setLeft(ControlId id, double left) override { at(id).leftPx = px(left); }
    void setTop(ControlId id, double top) override { at(id).topPx = px(top); }
    void resize(ControlId id, double width, double height) override {
        State& s = at(id);
        s.widthPx = px(width);
        s.heightPx = px(height);
    }

    void cls(ControlId id) override {
        State& s = at(id);
        s.lines.clear();
        s.lineOpen = false;
    }
    void print(ControlId id, std::string_view text, bool keepLineOpen) override {
        State& s = at(id);
        if (s.lineOpen) {
            s.lines.back() += text;
        } else {
            s.lines.emplace_back(text);
        }
        s.lineOpen = keepLineOpen;
    }

    void appendLine(ControlId id, std::string_view line) override {
        at(id).lines.emplace_back(line);
    }
    void clearLines(ControlId id) override { at(id).lines.clear(); }
    std::size_t lineCount(ControlId id) const override {
        const State* s = find(id);
        return s != nullptr ? s->lines.size() : 0;
    }

    void setCaption(std::string_view text) override { caption = std::string(text); }

    void message(const MessageBox& box) override {
        boxes.push_back(box);
        ++modal_;
        if (whileMessageOpen) {
            whileMessageOpen();
        }
        --modal_;
    }
    bool modalOpen() const override { return modal_ > 0; }
    std::optional<std::string> chooseFileToOpen(const std::string& fileName) override {
        opens.push_back(fileName);
        return answer(openAnswers);
    }
    std::optional<std::string> chooseFileToSave(const std::string& fileName) override {
        saves.push_back(fileName);
        return answer(saveAnswers);
    }
    FileBytes readFile(const std::string& name, std::size_t maxBytes) override {
        reads.push_back(name);
        FileBytes file;
        if (const auto fault = readFaults.find(name); fault != readFaults.end()) {
            file.fault = fault->second;
        } else if (const auto found = files.find(name); found == files.end()) {
            file.fault.kind = FileFault::Kind::CannotOpen;
            file.fault.systemError = 2; // ENOENT
        } else if (found->second.size() > maxBytes) {
            file.fault.kind = FileFault::Kind::TooLarge;
            file.fault.size = found->second.size();
        } else {
            file.bytes = found->second;
        }
        return file;
    }
    bool writeFile(const std::string& name, std::string_view bytes, FileFault* fault) override {
        if (writeFault) {
            if (fault != nullptr) {
                *fault = *writeFault;
            }
            return false;
        }
        files[name] = std::string(bytes);
        written.push_back(name);
        return true;
    }

    void endProgram() override { ended = true; }
    bool closing() const override { return ended; }

    // ---- Script and record ----
    int textBoxLimit = 32767;
    std::string caption;
    bool ended = false;
    std::vector<MessageBox> boxes;
    std::function<void()> whileMessageOpen;
    // The answers of the coming file dialogs, in order; nothing is a cancel, and so is a dialog
    // the script has no answer for.
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<std::string> opens; // the name each dialog started with
    std::vector<std::string> saves;
    std::map<std::string, std::string> files;
    std::map<std::string, FileFault> readFaults;
    std::optional<FileFault> writeFault;
    std::vector<std::string> reads;
    std::vector<std::string> written;

private:
    static std::pair<int, int> key(ControlId id) {
        return {static_cast<int>(id.control), id.index};
    }
    void note(ControlId id, const std::string& what) {
        writes.push_back(objectName(id) + " " + what);
    }
    void fire(ControlId id) {
        if (changed) {
            changed(id);
        }
    }
    void setClamped(ControlId id, State& s, int value) {
        const int clamped = std::clamp(value, s.minimum, std::max(s.minimum, s.maximum));
        if (clamped == s.value) {
            return;
        }
        s.value = clamped;
        note(id, "value " + std::to_string(clamped));
        fire(id);
    }
    static std::optional<std::string> answer(std::deque<std::optional<std::string>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> next = std::move(answers.front());
        answers.pop_front();
        return next;
    }

    std::map<std::pair<int, int>, State> controls_;
    int modal_ = 0;
};

} // namespace bandomat::testing
