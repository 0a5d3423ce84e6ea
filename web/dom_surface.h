// The control surface of the browser page: every call done on the element whose id is the
// control's object name, through the page's surface script (page/bandomat_surface.js), which
// keeps the elements as the one store of what the window shows. Places are rounded to whole
// pixels here (behaviour/twips.h) and cross as pixels; texts cross as UTF-8.
//
// A message box does not block: it opens and the call returns (modalOpen() tells while it is
// open). A file to open is chosen through the page's file input, which answers later: the
// page then hands the file's name and bytes to fileChosen(), and readFile() gives those bytes.
// Saving goes into the file the browser's save dialog chose, where the browser has one (the
// File System Access API): it answers later, and "speichern" then goes again with that name.
// Elsewhere saving is a download of the written bytes under the name the window offers.
#pragma once

#include "behaviour/control_surface.h"

#include <functional>
#include <string>

namespace bandomat::web {

class DomSurface : public ControlSurface {
public:
    // Run whenever a control's text or value changed by a call of this surface (the page tells
    // the user's own changes through the same hook).
    void onChange(std::function<void(ControlId)> changed) { changed_ = std::move(changed); }

    // The file the user chose through the file input, held for readFile().
    void fileChosen(std::string name, std::string bytes);
    // The name the browser's save dialog gave: the next chooseFileToSave() answers with it.
    void saveAs(std::optional<std::string> name) { saveAs_ = std::move(name); }

    std::string text(ControlId id) const override;
    void setText(ControlId id, std::string_view text, TextSet how = TextSet::IfChanged) override;
    int maxLength(ControlId id) const override;

    int value(ControlId id) const override;
    void setValue(ControlId id, int value) override;
    int minimum(ControlId id) const override;
    int maximum(ControlId id) const override;
    void setRange(ControlId id, int minimum, int maximum) override;

    bool shown(ControlId id) const override;
    void setShown(ControlId id, bool shown) override;
    bool enabled(ControlId id) const override;
    void setEnabled(ControlId id, bool enabled) override;

    Colour backColor(ControlId id) const override;
    Colour foreColor(ControlId id) const override;
    void setBackColor(ControlId id, Colour colour) override;
    void setForeColor(ControlId id, Colour colour) override;
    void setColours(ControlId id, Colour back, Colour fore) override;
    void setBold(ControlId id, bool bold) override;
    void setLooks(int from, int to, std::span<const ArrayLook> arrays) override;

    TwipsRect geometry(ControlId id) const override;
    void move(ControlId id, double left, double top) override;
    void setLeft(ControlId id, double left) override;
    void setTop(ControlId id, double top) override;
    void resize(ControlId id, double width, double height) override;

    void cls(ControlId id) override;
    void print(ControlId id, std::string_view text, bool keepLineOpen = false) override;

    void appendLine(ControlId id, std::string_view line) override;
    void clearLines(ControlId id) override;
    std::size_t lineCount(ControlId id) const override;

    void setCaption(std::string_view caption) override;

    void message(const MessageBox& box) override;
    bool modalOpen() const override;
    std::optional<std::string> chooseFileToOpen(const std::string& fileName) override;
    std::optional<std::string> chooseFileToSave(const std::string& fileName) override;
    FileBytes readFile(const std::string& name, std::size_t maxBytes) override;
    bool writeFile(const std::string& name, std::string_view bytes, FileFault* fault) override;

    void endProgram() override;
    bool closing() const override { return closing_; }

private:
    void changed(ControlId id) const;

    std::function<void(ControlId)> changed_;
    std::string chosenName_;
    std::string chosenBytes_;
    std::optional<std::string> saveAs_;
    bool closing_ = false;
};

} // namespace bandomat::web
