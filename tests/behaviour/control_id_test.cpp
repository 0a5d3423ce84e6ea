/*
 * Checks the two-way mapping between a control id and its text name: a plain control is written as
 * its bare name and an element of a control array as name(index), and text of another form yields
 * no id.
 */
#include "behaviour/control_id.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using bandomat::Control;
using bandomat::controlFromObjectName;
using bandomat::ControlId;
using bandomat::objectName;

TEST(ControlId, EveryControlsObjectNameReadsBackAsItself) {
    for (int c = 0; c < bandomat::kControlCount; ++c) {
        const auto control = static_cast<Control>(c);
        // An array control needs an element index, here 7; a control outside an array carries -1.
        const ControlId id{control, bandomat::isControlArray(control) ? 7 : -1};
        EXPECT_EQ(controlFromObjectName(objectName(id)), std::optional(id)) << objectName(id);
    }
}

TEST(ControlId, ObjectNamesAreTheWindowsOwn) {
    EXPECT_EQ(objectName({Control::Command2}), "Command2");
    EXPECT_EQ(objectName({Control::txtBand, 50}), "txtBand(50)");
    EXPECT_EQ(objectName({Control::txtSchreibe, 0}), "txtSchreibe(0)");
}

TEST(ControlId, NamesOfNoControlAreRefused) {
    // The parser is strict: an array name needs a closed, unsigned index without leading zeros,
    // and a plain name takes none.
    for (const char* name : {"", "txtBand", "txtBand()", "txtBand(-1)", "txtBand(05)", "txtBand(5",
                             "txtBand(5)x", "Command2(1)", "command2", "txtBand(1e2)"}) {
        EXPECT_EQ(controlFromObjectName(name), std::nullopt) << name;
    }
}
