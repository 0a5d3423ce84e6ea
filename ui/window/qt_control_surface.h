// The control surface of the window frmTuring over its widgets, which stay the one store of
// what the window shows: every call goes straight to the widget of the ControlId (a switch on
// the control and an array index, no names looked up), with the compare-first setters of
// ui/controls/control_look.h. A control the window has not made yet (built visible first) is
// a null widget: writing to it does nothing, reading it gives the empty values. The menu
// commands are no widgets and are not reached through it.
#pragma once

#include "behaviour/control_surface.h"

#include <array>
#include <optional>
#include <span>

class QLineEdit;
class QWidget;
class frmTuring;

class QtControlSurface final : public bandomat::ControlSurface {
public:
    explicit QtControlSurface(frmTuring& window) : window_(window) {}

    // The widget of a control, or nullptr (not made yet, or a menu command). An index outside
    // a control array throws std::out_of_range.
    QWidget* widget(bandomat::ControlId id) const;

    std::string text(bandomat::ControlId id) const override;
    void setText(bandomat::ControlId id, std::string_view text, TextSet how) override;
    int maxLength(bandomat::ControlId id) const override;

    int value(bandomat::ControlId id) const override;
    void setValue(bandomat::ControlId id, int value) override;
    int minimum(bandomat::ControlId id) const override;
    int maximum(bandomat::ControlId id) const override;
    void setRange(bandomat::ControlId id, int minimum, int maximum) override;

    bool shown(bandomat::ControlId id) const override;
    void setShown(bandomat::ControlId id, bool shown) override;
    bool enabled(bandomat::ControlId id) const override;
    void setEnabled(bandomat::ControlId id, bool enabled) override;

    bandomat::Colour backColor(bandomat::ControlId id) const override;
    bandomat::Colour foreColor(bandomat::ControlId id) const override;
    void setBackColor(bandomat::ControlId id, bandomat::Colour colour) override;
    void setForeColor(bandomat::ControlId id, bandomat::Colour colour) override;
    void setColours(bandomat::ControlId id, bandomat::Colour back, bandomat::Colour fore) override;
    void setBold(bandomat::ControlId id, bool bold) override;
    void setLooks(int from, int to, std::span<const bandomat::ArrayLook> arrays) override;

    bandomat::TwipsRect geometry(bandomat::ControlId id) const override;
    void move(bandomat::ControlId id, double left, double top) override;
    void setLeft(bandomat::ControlId id, double left) override;
    void setTop(bandomat::ControlId id, double top) override;
    void resize(bandomat::ControlId id, double width, double height) override;

    void cls(bandomat::ControlId id) override;
    void print(bandomat::ControlId id, std::string_view text, bool keepLineOpen) override;

    void appendLine(bandomat::ControlId id, std::string_view line) override;
    void clearLines(bandomat::ControlId id) override;
    std::size_t lineCount(bandomat::ControlId id) const override;

    void setCaption(std::string_view caption) override;

    void message(const bandomat::MessageBox& box) override;
    bool modalOpen() const override { return modal_ > 0; }
    std::optional<std::string> chooseFileToOpen(const std::string& fileName) override;
    std::optional<std::string> chooseFileToSave(const std::string& fileName) override;
    bandomat::FileBytes readFile(const std::string& name, std::size_t maxBytes) override;
    bool writeFile(const std::string& name, std::string_view bytes,
                   bandomat::FileFault* fault) override;

    void endProgram() override;
    bool closing() const override;

private:
    // The text boxes of a control array of them; empty for any other control.
    std::span<QLineEdit* const> boxes(bandomat::Control array) const;

    frmTuring& window_;
    int modal_ = 0; // dialogs open on the stack
    // The look each control array was last given by setLook, and the elements it went to: an
    // element of that range whose look has not changed since is skipped when given it again.
    struct MarkedLook {
        bandomat::CellLook look;
        int from = 0;
        int to = 0;
    };
    std::array<std::optional<MarkedLook>, bandomat::kControlCount> marked_{};
};
