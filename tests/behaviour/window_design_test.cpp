// The window's design as a page takes it: the JSON form of the table, checked against the
// window's own numbers, and every control of the window in it once, each after its container.
#include "behaviour/window_design.h"
#include "behaviour/window_design_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

namespace {

using nlohmann::json;

// The controls of the parsed JSON by name; a name twice fails the test.
std::map<std::string, json> controlsByName(const json& design) {
    std::map<std::string, json> byName;
    // The map would silently keep the first of two equal names, so the result of emplace is
    // checked to report the second one.
    for (const json& control : design.at("controls")) {
        const auto name = control.at("name").get<std::string>();
        EXPECT_TRUE(byName.emplace(name, control).second) << name << " twice";
    }
    return byName;
}

// Parses the design once for the whole suite and shares it read-only between the tests. design_
// keeps the controls in their listed order, for the tests of order and number; controls_ holds
// copies of the same entries by name.
class WindowDesignJson : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        design_ = json::parse(bandomat::windowDesignJson());
        controls_ = controlsByName(design_);
    }
    // Looks up a control by its full name, index included. A missing one is recorded as a failure,
    // and the empty object returned lets the caller go on: value() on it yields the defaults,
    // where at() would throw.
    static const json& control(const std::string& name) {
        const auto at = controls_.find(name);
        if (at == controls_.end()) {
            // Static because a reference to it is returned, and an object rather than null because
            // value() throws on anything else.
            static const json none = json::object();
            ADD_FAILURE() << name << " is missing";
            return none;
        }
        return at->second;
    }
    static json design_;
    static std::map<std::string, json> controls_;
};

// Static data members declared in the class need one definition outside it; both stay empty until
// SetUpTestSuite fills them.
json WindowDesignJson::design_;
std::map<std::string, json> WindowDesignJson::controls_;

// Compares kind, container and place of sample controls with the design's numbers, chosen to cover
// the array formulas at their first, middle and last elements.
TEST_F(WindowDesignJson, PlacesKindsAndContainersAreTheDesigns) {
    // Places are in twips, relative to the container. Cell arrays run twelve rows to a panel at a
    // pitch of 360: txtLese(29) is panel 2, row 5, at top 480 + 1800 = 2280, and txtWechsel(95) is
    // panel 7, row 11. Lines give their extent as width and height, one of which is 0 here, and
    // menu items have all four numbers 0.
    struct Case {
        const char* name;
        const char* kind;
        const char* container;
        int left, top, width, height;
    } const cases[] = {
        {"Picture1", "pictureBox", "frmTuring", 240, 120, 14475, 7572},
        {"vscAlphaAnz", "vScrollBar", "Picture3", 1680, 180, 315, 555},
        {"txtAlphabet(3)", "textBox", "Picture3", 2940 + 3 * 360, 420, 315, 315},
        {"txtAlphabet(11)", "textBox", "Picture3", 2940 + 11 * 360, 420, 315, 315},
        {"Line3", "line", "Picture3", 120, 840, 7080, 0}, // 120, 840 to 7200, 840
        {"Text3(1)", "textBox", "Picture1", 6120, 1920, 1332, 384},
        {"shpSchalten", "shape", "Picture1", 3120, 1800, 1332, 432},
        {"picKopf", "pictureBox", "Picture5", 0, 0, 732, 972},
        {"picZustand(5)", "pictureBox", "Picture1", 9120, 3060, 1575, 2352},
        {"picZustand(6)", "pictureBox", "Picture1", 10860, 3060, 1575, 2352},
        {"picZustand(8)", "pictureBox", "Picture1", 1260, -4680, 1215, 4875},
        {"txtZNr(9)", "textBox", "picZustand(9)", 60, 60, 1035, 345},
        {"txtZNr(2)", "textBox", "picZustand(2)", 60, 60, 1395, 345},
        {"txtLese(29)", "textBox", "picZustand(2)", 60, 480 + 5 * 360, 315, 315},
        {"txtSchreibe(0)", "textBox", "picZustand(0)", 420, 480, 315, 315},
        {"txtWechsel(95)", "textBox", "picZustand(7)", 1140, 480 + 11 * 360, 315, 315},
        {"Text5", "textBox", "frmWahlGehe", 780, 1380, 252, 852},
        {"lblWasDuSchreibe(0)", "label", "frmWahlGehe", 420, 2880, 255, 255},
        {"lblWasDuSchreibe(5)", "label", "frmWahlGehe", 120, 2880 - 2 * 300, 255, 255},
        {"lblWoduWolle(1)", "label", "frmWahlGehe", 780, 2580, 255, 255},
        {"lblWoduWolle(2)", "label", "frmWahlGehe", 780, 2280, 252, 252},
        {"lblZustand(7)", "label", "frmWahlGehe", 1140, 2880 - 7 * 300, 255, 255},
        {"Line7(1)", "line", "frmWahlGehe", 1260, 3180, 0, 1380}, // 1260, 3180 to 1260, 4560
        {"Line4", "line", "frmWahlGehe", 240, 3240, 300, 0},      // 240, 3240 to 540, 3240
        {"cmdRechts", "commandButton", "Picture1", 13888, 5640, 315, 1212},
        {"hscBand", "hScrollBar", "picContainerBand", 120, 960, 13572, 192},
        {"picBand", "pictureBox", "picContainerBand", -120, 0, 17415, 1032},
        {"txtBand(0)", "textBox", "picBand", 7080, 180, 495, 468},
        {"txtBand(50)", "textBox", "picBand", 7080 + 50 * 495, 180, 495, 468},
        {"Label1(1)", "label", "picBand", 6480, 420, 855, 255},
        {"txtHilfe", "textBox", "Picture1", 120, 6960, 14052, 372},
        {"cmdladen", "menuItem", "cmdDatei", 0, 0, 0, 0},
        {"cmdInfo", "menuItem", "frmTuring", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const json& j = control(c.name);
        // value() returns its second argument when the key is absent; an empty kind or container
        // matches none of the cases.
        EXPECT_EQ(j.value("kind", ""), c.kind) << c.name;
        EXPECT_EQ(j.value("container", ""), c.container) << c.name;
        EXPECT_EQ(j.value("left", 0), c.left) << c.name;
        EXPECT_EQ(j.value("top", 0), c.top) << c.name;
        EXPECT_EQ(j.value("width", 0), c.width) << c.name;
        EXPECT_EQ(j.value("height", 0), c.height) << c.name;
    }
    const json& window = control("frmTuring");
    EXPECT_EQ(window.value("text", ""), "Bandomat");
    EXPECT_EQ(window.value("width", 0), 14904); // the client area
    EXPECT_EQ(window.value("height", 0), 7896);
    // The factor a page needs to turn the places into pixels; it agrees with the 15 twips per
    // pixel used by the surface tests.
    EXPECT_EQ(design_.value("twipsPerPixel", 0), 15);
}

// Compares colours, font, text and the state flags of sample controls, among them elements of one
// array that differ from each other.
TEST_F(WindowDesignJson, LooksTextsAndStatesAreTheDesigns) {
    // A null colour means that the design sets none, which is not the same as black. Array texts
    // count from 1 where the index counts from 0: txtZNr(9) reads "Zustand 10" and lblZustand(4)
    // reads "5". Only panel 0 starts out yellow, the colour that marks the current state.
    struct Case {
        const char* name;
        const char* back;
        const char* fore;
        const char* fontFamily;
        double fontSize;
        bool bold;
        const char* text;
        const char* alignment;
        const char* border;
        bool visible, enabled, readOnly;
    } const cases[] = {
        {"Picture3", "#e0e0e0", "#000000", "MS Sans Serif", 8, false, "", "left", "3d", true, true,
         false},
        {"Label7", "#e0e0e0", "#000000", "Times New Roman", 9, false,
         "Das \"Alphabet\" der Maschine", "left", "none", true, true, false},
        {"txtAlphaAnz", "#ffffff", "#000000", "Times New Roman", 13.2, true, "2", "right", "3d",
         true, true, true},
        {"txtAlphabet(0)", "#ffffff", "#000000", "MS Sans Serif", 9.6, true, "", "center", "3d",
         true, true, true},
        {"txtAlphabet(4)", "#ffffff", "#000000", "Times New Roman", 10.8, true, "3", "center", "3d",
         true, true, true},
        {"txtAlphabet(6)", "#ffffff", "#000000", "Times New Roman", 10.8, true, "5", "center", "3d",
         true, true, false},
        {"txtAlphabet(11)", "#ffffff", "#000000", "MS Sans Serif", 9.6, true, "A", "center", "3d",
         true, true, false},
        {"Label5", "#e0e0e0", "#000000", "MS Sans Serif", 9.6, true, "aktueller Zustand", "left",
         "none", true, true, false},
        {"vscStartZu", nullptr, nullptr, "MS Sans Serif", 8, false, "", "left", "none", false, true,
         false},
        {"Command2", nullptr, "#000000", "Times New Roman", 12, true, "Start", "left", "none", true,
         true, false},
        {"Command4", nullptr, "#000000", "MS Sans Serif", 8, false, "Reagieren", "left", "none",
         true, false, false},
        {"Text3(0)", "#ffffff", "#000000", "Times New Roman", 12, false, "Lesen", "center", "flat",
         true, true, false},
        {"txtSchritte", "#ffffff", "#000000", "Times New Roman", 16.2, false, "0", "center", "3d",
         true, true, false},
        {"Picture4", "#000000", "#000000", "MS Sans Serif", 8, false, "", "left", "none", true,
         true, false},
        {"Text1", "#ffffff", "#000000", "Times New Roman", 9, true, "", "left", "3d", true, true,
         false},
        {"Picture5", "#c0c0c0", "#ffffff", "Arial Narrow", 10.2, false, "", "left", "3d", true,
         true, false},
        {"picZustand(0)", "#ffff00", "#000000", "MS Sans Serif", 8, false, "", "left", "3d", true,
         true, false},
        {"picZustand(1)", "#c0c0c0", "#000000", "MS Sans Serif", 8, false, "", "left", "3d", true,
         true, false},
        {"picZustand(9)", "#c0c0c0", "#000000", "MS Sans Serif", 8, false, "", "left", "none",
         false, true, false},
        {"txtZNr(9)", "#404040", "#ffffff", "Times New Roman", 9.6, true, "Zustand 10", "center",
         "3d", true, true, false},
        {"txtLese(0)", "#ffffff", "#000000", "MS Sans Serif", 8, false, "", "center", "3d", true,
         true, false},
        {"txtSchreibe(7)", "#e0e0e0", "#000000", "MS Sans Serif", 8, false, "", "center", "3d",
         true, true, false},
        {"txtGehe(4)", "#c0c0c0", "#000000", "MS Sans Serif", 8, false, "", "center", "3d", true,
         true, false},
        {"txtGehe(5)", "#c0c0ff", "#000000", "MS Sans Serif", 8, false, "", "center", "3d", true,
         true, false},
        {"txtWechsel(0)", "#ffffff", "#000000", "MS Sans Serif", 8, false, "", "left", "3d", true,
         true, false},
        {"frmWahlGehe", "#8080ff", "#000000", "MS Sans Serif", 8, false, "", "left", "flat", true,
         true, false},
        {"Command5", "#ffff00", "#000000", "MS Sans Serif", 8, false, "X", "left", "none", true,
         true, false},
        {"Text5", "#ffff00", "#000000", "MS Sans Serif", 8, false, "S\nT\nO\nP\n", "center", "flat",
         true, false, false},
        {"lblWasDuSchreibe(3)", "#e0e0e0", "#000000", "MS Sans Serif", 7.8, true, "0", "center",
         "none", true, true, false},
        {"lblWoduWolle(0)", "#c0c0ff", "#000000", "MS Sans Serif", 7.8, true, "R", "center", "none",
         true, true, false},
        {"lblWoduWolle(2)", "#ffff00", "#000000", "MS Sans Serif", 7.8, true, "S", "center", "none",
         true, true, false},
        {"lblZustand(4)", "#ffffff", "#000000", "MS Sans Serif", 7.8, true, "5", "center", "none",
         true, true, false},
        {"Line5", nullptr, "#ffffff", "MS Sans Serif", 8, false, "", "left", "none", true, true,
         false},
        {"Picture2", "#ffff00", "#000000", "MS Sans Serif", 8, false, "", "left", "none", true,
         true, false},
        {"picBand", "#404040", "#000000", "Times New Roman", 15.6, false, "", "left", "none", true,
         true, false},
        {"txtBand(0)", "#ffffff", "#000000", "Times New Roman", 15.6, false, "", "center", "flat",
         true, true, false},
        {"txtBand(400)", "#ffffff", "#000000", "Times New Roman", 15.6, false, "", "center", "flat",
         true, true, false},
        {"shpKopf", "#ffff00", "#ffff00", "Times New Roman", 15.6, false, "", "left", "none", true,
         true, false},
        {"Label1(0)", "#ffffff", "#000000", "MS Sans Serif", 8, false, "Bandende", "left", "none",
         true, true, false},
        {"txtHilfe", "#ffffff", "#000000", "Times New Roman", 10.8, false,
         "Ablauf (wichtig): Vor der Eingabe der Banddaten und \"Start\" unbedingt "
         "\"Startposition\" anklicken, sonst kann es zu Abstürzen kommen.",
         "center", "3d", true, true, false},
        {"cmdPrgloesch", nullptr, nullptr, "MS Sans Serif", 8, false, "Programm löschen", "left",
         "none", true, true, false},
    };
    for (const Case& c : cases) {
        const json& j = control(c.name);
        // A null character pointer cannot be made into a JSON string, so it is turned into a JSON
        // null explicitly.
        const auto colour = [](const char* hex) { return hex ? json(hex) : json(nullptr); };
        EXPECT_EQ(j.value("backColor", json()), colour(c.back)) << c.name;
        EXPECT_EQ(j.value("foreColor", json()), colour(c.fore)) << c.name;
        EXPECT_EQ(j.value("fontFamily", ""), c.fontFamily) << c.name;
        // Sizes such as 13.2 have no exact binary form, so they are compared with a tolerance of a
        // few units in the last place.
        EXPECT_DOUBLE_EQ(j.value("fontSize", 0.0), c.fontSize) << c.name;
        // The default is the opposite of what is expected, so an absent key fails instead of
        // passing by chance. The other flags below follow the same pattern.
        EXPECT_EQ(j.value("fontBold", !c.bold), c.bold) << c.name;
        EXPECT_EQ(j.value("fontItalic", true), false) << c.name;
        // Many controls have an empty text, so the default is a mark that no case uses; a missing
        // text is then distinguished from an empty one.
        EXPECT_EQ(j.value("text", "?"), c.text) << c.name;
        EXPECT_EQ(j.value("alignment", ""), c.alignment) << c.name;
        EXPECT_EQ(j.value("border", ""), c.border) << c.name;
        EXPECT_EQ(j.value("visible", !c.visible), c.visible) << c.name;
        EXPECT_EQ(j.value("enabled", !c.enabled), c.enabled) << c.name;
        EXPECT_EQ(j.value("readOnly", !c.readOnly), c.readOnly) << c.name;
    }
    EXPECT_EQ(control("Command2").value("toolTip", ""), "Maschine starten");
    EXPECT_EQ(control("Picture5").value("toolTip", ""), "Protokoll löschen");
    EXPECT_EQ(control("Text1").value("verticalScrollBar", false), true);
    EXPECT_EQ(control("Text5").value("multiLine", false), true);
    EXPECT_EQ(control("shpKopf").value("filled", false), true);
    // The two shapes differ: the head's is filled, while this one is an outline only, drawn in its
    // fore colour. The default is again the opposite value.
    EXPECT_EQ(control("shpSchalten").value("filled", true), false);
    EXPECT_EQ(control("shpSchalten").value("foreColor", ""), "#c00000");
}

// Checks the numbers that limit input, namely ranges, steps and text lengths, and which controls
// carry a picture.
TEST_F(WindowDesignJson, ScrollBarsMaxLengthsAndPicturesAreTheDesigns) {
    // The first three bars have the same ranges and values as the ones the handler tests set up by
    // hand; a change of the design has to be carried over there.
    struct Bar {
        const char* name;
        int min, max, value;
        bool tabStop;
    } const bars[] = {
        {"vscAlphaAnz", 1, 5, 3, true}, {"vscAnzZu", 1, 8, 1, true},
        {"vscStartZu", 1, 10, 1, true}, {"hscZeit", 1, 1000, 1, true},
        {"hscBand", 0, 2000, 0, false},
    };
    for (const Bar& b : bars) {
        const json& j = control(b.name);
        // -1 lies outside every range listed, whereas 0 would hide a missing key for hscBand,
        // which starts at 0.
        EXPECT_EQ(j.value("min", -1), b.min) << b.name;
        EXPECT_EQ(j.value("max", -1), b.max) << b.name;
        EXPECT_EQ(j.value("value", -1), b.value) << b.name;
        // Arrow and page steps are both 1, so a click on either part of a bar moves it by a single
        // unit.
        EXPECT_EQ(j.value("smallChange", -1), 1) << b.name;
        EXPECT_EQ(j.value("largeChange", -1), 1) << b.name;
        EXPECT_EQ(j.value("tabStop", !b.tabStop), b.tabStop) << b.name;
    }
    // 32767 is also the limit the screenless surface reports for its text boxes by default.
    for (const char* box : {"txtBand(0)", "txtBand(400)", "txtAlphabet(0)", "txtHilfe"}) {
        EXPECT_EQ(control(box).value("maxLength", -1), 32767) << box;
    }
    EXPECT_EQ(control("Text1").value("maxLength", -1), 0); // multi-line: no limit

    // Pictures are given by a name rather than as data, and two controls can share one, as
    // Command1 and picStop do.
    struct Shown {
        const char* name;
        const char* picture;
    } const pictures[] = {
        {"frmTuring", "windowIcon"},
        {"Command1", "stopSign"},
        {"picStop", "stopSign"},
        {"picKopf", "headFigure"},
    };
    for (const Shown& p : pictures) {
        EXPECT_EQ(control(p.name).value("picture", json()), p.picture) << p.name;
    }
    // A control without a picture still has the key, with null as its value; the default "?" makes
    // an absent key fail.
    EXPECT_EQ(control("Command2").value("picture", json("?")), json(nullptr));
    EXPECT_EQ(control("Command1").value("text", "?"), "");
}

// Walks through all controls the program knows and checks that the design holds exactly these,
// then that a container is listed before its contents.
TEST_F(WindowDesignJson, EveryControlOfTheWindowIsThereOnceAfterItsContainer) {
    // The window's elements of each control array.
    const std::map<std::string, int> arrays = {
        {"txtAlphabet", 12},      {"Text3", 2},         {"picZustand", 10}, {"txtZNr", 10},
        {"txtLese", 120},         {"txtSchreibe", 120}, {"txtGehe", 120},   {"txtWechsel", 96},
        {"lblWasDuSchreibe", 12}, {"lblWoduWolle", 3},  {"lblZustand", 8},  {"Line7", 2},
        {"txtBand", 401},         {"Label1", 2},
    };
    // Counts up what the design should contain while the loop checks the names one by one.
    std::size_t expected = 0;
    for (int c = 0; c < bandomat::kControlCount; ++c) {
        const auto control = static_cast<bandomat::Control>(c);
        const std::string name(bandomat::controlName(control));
        if (!bandomat::isControlArray(control)) {
            EXPECT_EQ(controls_.count(name), 1U) << name;
            ++expected;
            continue;
        }
        // Stops the test when an array has no entry in the table above, because arrays.at() would
        // throw on the next line.
        ASSERT_EQ(arrays.count(name), 1U) << name;
        const int elements = arrays.at(name);
        for (int i = 0; i < elements; ++i) {
            EXPECT_EQ(controls_.count(name + "(" + std::to_string(i) + ")"), 1U) << name << i;
        }
        // The element just past the end must be absent, which catches an array that is one too
        // long; for txtBand the last is 400, so 401 is refused.
        EXPECT_EQ(controls_.count(name + "(" + std::to_string(elements) + ")"), 0U) << name;
        // The arrays contribute 918 elements in total. txtWechsel has 96 = 12 * 8, because the
        // ninth and tenth panels have no next-state column, while the other three columns have 120
        // = 12 * 10.
        expected += static_cast<std::size_t>(elements);
    }
    // Compares with the list and not with the map, since the map drops duplicates. Equal numbers
    // also rule out controls that the loop did not ask for.
    EXPECT_EQ(design_.at("controls").size(), expected);

    // Names met so far. A page can build the window in a single pass only if each container is
    // already there when its contents come up.
    std::set<std::string> seen;
    for (const json& j : design_.at("controls")) {
        const auto name = j.at("name").get<std::string>();
        // The window itself is the root and has no container to wait for.
        if (name != "frmTuring") {
            EXPECT_EQ(seen.count(j.at("container").get<std::string>()), 1U) << name;
        }
        // Added after the check, so a control that named itself as its container would fail.
        seen.insert(name);
    }
}

// Checks the tab sequence at the places where the order of creation matters: neighbours within a
// row, the change of row and the cells made at start-up.
TEST_F(WindowDesignJson, TabFollowsTheOrderTheWindowMakesItsControlsIn) {
    // The default is -2 because -1 is a real value here, the one menu items have.
    const auto tab = [](const char* name) { return control(name).value("tabIndex", -2); };
    // The two phase boxes come one after the other, before the "Reagieren" button.
    EXPECT_LT(tab("Text3(0)"), tab("Text3(1)"));
    // A difference of exactly 1 means that no other control comes between the two; the plain
    // comparisons only ask for the order.
    EXPECT_EQ(tab("Text3(1)") + 1, tab("Command4"));
    // A panel's cells row by row: read, print, move, next state.
    EXPECT_EQ(tab("txtLese(13)") + 1, tab("txtSchreibe(13)"));
    EXPECT_EQ(tab("txtGehe(13)") + 1, tab("txtWechsel(13)"));
    // The last column of row 13 is followed by the first column of row 14, both in panel 1, which
    // holds rows 12 to 23.
    EXPECT_EQ(tab("txtWechsel(13)") + 1, tab("txtLese(14)"));
    // 119 is the last row of the tenth panel, so the picker comes after the panels' cells.
    EXPECT_LT(tab("txtGehe(119)"), tab("frmWahlGehe"));
    // The cells start-up makes come after the help line; the menu has no place in it.
    EXPECT_LT(tab("txtBand(0)"), tab("txtHilfe"));
    // Cell 0 belongs to the design and comes before the help line, cell 1 is the first one made at
    // start-up and comes directly after it, although both are in the same array.
    EXPECT_EQ(tab("txtHilfe") + 1, tab("txtBand(1)"));
    EXPECT_EQ(control("txtBand(1)").value("madeAtStartUp", false), true);
    EXPECT_EQ(control("txtBand(0)").value("madeAtStartUp", true), false);
    EXPECT_EQ(tab("cmdladen"), -1);
    // Counting starts at 0 with the background box, as the window itself is not a stop.
    EXPECT_EQ(tab("Picture1"), 0);
}

// Checks the stacking: controls with a window of their own have distinct, positive levels within
// their container, and labels, shapes and lines all share level 0, the container's surface.
TEST_F(WindowDesignJson, WindowedControlsAreStackedAsDesignedInFrontOfTheSurface) {
    // -1 is below the surface level 0, so a missing key fails in the comparisons with 0.
    const auto z = [](const char* name) { return control(name).value("zIndex", -1); };
    // Picture1, front to back.
    const char* const picture1[] = {
        "frmWahlGehe", "Text3(1)",         "txtSchritte",   "Command6", "Text3(0)", "txtHilfe",
        "Picture5",    "Command2",         "Command1",      "txtZeit",  "hscZeit",  "Command3",
        "Text1",       "picZustand(9)",    "picZustand(0)", "Picture4", "Picture3", "cmdRechts",
        "cmdLinks",    "picContainerBand", "Picture2",      "Command4"};
    // Comparing neighbours is enough: if each is strictly in front of the next, the whole list is
    // in order without ties.
    for (std::size_t i = 1; i < std::size(picture1); ++i) {
        EXPECT_GT(z(picture1[i - 1]), z(picture1[i])) << picture1[i - 1] << " " << picture1[i];
    }
    // Command4 is the rearmost of the list, so with it above 0 the others are above 0 as well.
    EXPECT_GT(z("Command4"), 0);
    // These pairs lie in containers of their own: the scroll bar has to stay in front of the wide
    // tape box, and the stop sign in front of the tape's cells.
    EXPECT_GT(z("hscBand"), z("picBand"));
    EXPECT_GT(z("picStop"), z("txtBand(0)"));
    // One label, shape or line from several containers each; what is drawn on the surface can
    // never cover a control with a window.
    for (const char* surface : {"Label6", "shpSchalten", "shpKopf", "Line1", "lblZustand(0)"}) {
        EXPECT_EQ(z(surface), 0) << surface;
    }
}

} // namespace
