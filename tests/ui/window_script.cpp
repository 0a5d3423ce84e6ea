// The script's JSON form and the random scripts.
#include "window_script.h"

#include "core/machine.h"
#include "files/tur_writer.h"
#include "random_machines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <utility>

namespace bandomat::testing {

namespace {

using Kind = ScriptAction::Kind;

// The one table for both directions: scriptToJson writes these names and scriptFromJson looks them
// up. Changing a name makes stored scripts that use it unreadable, and a new kind needs a row here
// and a larger array size.
constexpr std::array<std::pair<Kind, const char*>, 9> kKindNames{{
    {Kind::Click, "click"},
    {Kind::Press, "press"},
    {Kind::Type, "type"},
    {Kind::Hover, "hover"},
    {Kind::Range, "range"},
    {Kind::Open, "open"},
    {Kind::Save, "save"},
    {Kind::Run, "run"},
    {Kind::Answer, "answer"},
}};

// A kind without a row gives a null string, which scriptFromJson would later refuse as an unknown
// action.
QString kindName(Kind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

// The comparison is exact and minds the case, so "Click" is not found.
std::optional<Kind> kindOf(const QString& name) {
    for (const auto& [k, n] : kKindNames) {
        if (name == QLatin1String(n)) {
            return k;
        }
    }
    return std::nullopt;
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Sets the fields that several kinds share. File, bytes and the point keep their defaults, and
// callers fill them in afterwards where the kind needs them.
ScriptAction scriptAction(ScriptAction::Kind kind, std::string id, std::string text, int value) {
    ScriptAction a;
    a.kind = kind;
    a.id = std::move(id);
    a.text = std::move(text);
    a.value = value;
    return a;
}

// Each kind writes only the fields it uses, under names that can differ from the member's: value
// becomes "stopAfter" for a run, and text becomes "button" for an answer. scriptFromJson has to
// mirror each such choice.
QByteArray scriptToJson(const Script& script) {
    QJsonArray actions;
    for (const ScriptAction& a : script.actions) {
        QJsonObject o{{"do", kindName(a.kind)}};
        switch (a.kind) {
        case Kind::Click:
        case Kind::Press:
        case Kind::Hover:
            o["id"] = q(a.id);
            // A negative atX stands for no fixed point. Leaving "at" out then lets the reader fall
            // back to the default.
            if (a.atX >= 0) {
                o["at"] = QJsonArray{a.atX, a.atY};
            }
            break;
        case Kind::Type:
            o["id"] = q(a.id);
            o["text"] = q(a.text);
            break;
        case Kind::Range:
            o["id"] = q(a.id);
            o["value"] = a.value;
            break;
        case Kind::Open:
            o["file"] = q(a.file);
            // The file's bytes need not be valid Unicode text, which a JSON string has to be, so
            // they travel as Base64: "ABC" is written as "QUJD".
            o["bytes"] = QString::fromLatin1(
                QByteArray::fromStdString(a.bytes).toBase64(QByteArray::Base64Encoding));
            break;
        case Kind::Save:
            o["file"] = q(a.file);
            break;
        case Kind::Run:
            o["stopAfter"] = a.value;
            break;
        case Kind::Answer:
            o["button"] = q(a.text);
            break;
        }
        actions.append(o);
    }
    // The seed as a string: JSON numbers lose the low bits of a 64-bit seed.
    const QJsonObject root{{"seed", QString::number(script.seed)}, {"actions", actions}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Gives the whole script or nothing: the first bad action ends the reading, and the actions read
// so far are dropped. The error pointer may be null if the caller does not want the reason.
std::optional<Script> scriptFromJson(const QByteArray& json, QString* error) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    const auto fail = [error](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    // Two cases end here: broken JSON, which has a parse error to report, and sound JSON whose top
    // level is an array, which has none.
    if (!doc.isObject()) {
        return fail(parse.error != QJsonParseError::NoError ? parse.errorString()
                                                            : QStringLiteral("no object"));
    }
    const QJsonObject root = doc.object();
    Script script;
    bool seedOk = true;
    // A seed that is missing or not a string falls back to "0" and is accepted. A string that is
    // no unsigned number, such as "abc", clears seedOk and is refused below.
    script.seed = root["seed"].toString(QStringLiteral("0")).toULongLong(&seedOk);
    if (!seedOk || !root["actions"].isArray()) {
        return fail(QStringLiteral("a script has a seed and a list of actions"));
    }
    const QJsonArray actions = root["actions"].toArray();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // An entry that is no object turns into an empty one here, so its "do" is empty and it is
        // refused as an unknown action. The number in the message counts from 0.
        const QJsonObject o = actions[i].toObject();
        const std::optional<Kind> kind = kindOf(o["do"].toString());
        if (!kind) {
            return fail(
                QStringLiteral("action %1: no action \"%2\"").arg(i).arg(o["do"].toString()));
        }
        ScriptAction a;
        a.kind = *kind;
        // The fields are read whatever the kind is. An absent one comes out as an empty string or
        // 0, and the checks after this decide whether that matters.
        a.id = o["id"].toString().toStdString();
        a.file = o["file"].toString().toStdString();
        // Undoes the renaming done by scriptToJson, as does the next line for "stopAfter".
        a.text = (a.kind == Kind::Answer ? o["button"] : o["text"]).toString().toStdString();
        a.value = (a.kind == Kind::Run ? o["stopAfter"] : o["value"]).toInt();
        a.bytes = QByteArray::fromBase64(o["bytes"].toString().toLatin1()).toStdString();
        if (o["at"].isArray()) {
            // A coordinate that is missing or no number becomes -1, and a negative atX means that
            // no point was given.
            a.atX = o["at"].toArray().at(0).toDouble(-1);
            a.atY = o["at"].toArray().at(1).toDouble(-1);
        }
        // Run and Answer need neither a control nor a file. Maker::add() has the same list of
        // kinds that need a control, so the two have to change together.
        const bool needsId = a.kind == Kind::Click || a.kind == Kind::Press ||
                             a.kind == Kind::Type || a.kind == Kind::Hover || a.kind == Kind::Range;
        const bool needsFile = a.kind == Kind::Open || a.kind == Kind::Save;
        if ((needsId && a.id.empty()) || (needsFile && a.file.empty())) {
            return fail(QStringLiteral("action %1: %2 without its control or file")
                            .arg(i)
                            .arg(kindName(a.kind)));
        }
        script.actions.push_back(std::move(a));
    }
    return script;
}

namespace {

// Builds a script step by step from random choices, using only controls the window has. All
// choices draw from the one generator, so the same seed, length and controls repeat the script
// within one standard library; distributions may differ between libraries. An extra draw anywhere
// changes everything after it.
class Maker {
public:
    Maker(std::uint64_t seed, const std::vector<WindowControl>& controls) : random_(seed) {
        for (const WindowControl& c : controls) {
            names_.insert(c.name);
        }
        // The machines get a seed of their own derived from the script's, so making them takes no
        // draws from random_.
        machines_ = randomMachines(12, seed ^ 0x5eed5eedULL);
    }

    // Both ends are included, and low must not be above high.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // The list must not be empty, since that would ask number() for the range 0 to -1. The
    // reference returned is into the caller's vector.
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(number(0, static_cast<int>(from.size()) - 1))];
    }

    // An element of a control array, or the control; nothing the window lacks.
    std::string name(const std::string& control, int index = -1) const {
        // The index is put in the form of the window's object names: "txtBand" with 50 gives
        // "txtBand(50)". An unknown name gives the empty string, which add() then uses to drop the
        // action.
        const std::string n = index < 0 ? control : control + "(" + std::to_string(index) + ")";
        return names_.count(n) ? n : std::string();
    }

    // A rule row, mostly of the first three states and the first symbols, whose rows are shown.
    int row() {
        // Four in five draws are held to states 0 to 2 and the rest range over all states; the
        // position is weighted likewise. State 2 and position 4 give 2 * kRowsPerState + 4.
        const int state = chance(0.8) ? number(0, 2) : number(0, kMaxStates - 1);
        const int position = chance(0.85) ? number(0, 4) : number(0, kRowsPerState - 1);
        return state * kRowsPerState + position;
    }
    int tapeCell() { return number(44, 58); }

    void add(ScriptAction a) {
        const bool needsId = a.kind == Kind::Click || a.kind == Kind::Press ||
                             a.kind == Kind::Type || a.kind == Kind::Hover || a.kind == Kind::Range;
        // Actions that need a control but have no name vanish silently. size() does not grow then,
        // so randomScript simply rolls again.
        if (!needsId || !a.id.empty()) {
            actions_.push_back(std::move(a));
        }
    }
    void click(const std::string& id) { add(scriptAction(Kind::Click, id)); }
    void hover(const std::string& id) { add(scriptAction(Kind::Hover, id)); }

    // Types a random text into a random table, alphabet or tape box. Text and box are drawn
    // separately, so boxes also get texts that do not suit them, and the empty text clears a box.
    void typeSomething() {
        // "0" and "1" are listed twice on purpose of weight: together they come up in 4 of 14
        // draws.
        static const std::vector<std::string> texts = {"",  "0", "1",  "2", "3", "L", "R",
                                                       "N", "x", "10", "ä", " ", "1", "0"};
        std::string id;
        switch (number(0, 5)) {
        case 0:
            id = name("txtSchreibe", row());
            break;
        case 1:
            id = name("txtGehe", row());
            break;
        case 2:
            id = name("txtWechsel", row());
            break;
        case 3:
            id = name("txtAlphabet", number(0, kAlphabetPositions - 1));
            break;
        case 4:
            id = name("txtBand", tapeCell());
            break;
        default:
            id = name("txtLese", row());
            break;
        }
        ScriptAction a = scriptAction(Kind::Type, id);
        a.text = pick(texts);
        add(std::move(a));
    }

    // Seven equal cases: five hover a table or tape cell or a direction label, and the last picks
    // among areas such as the head's picture or the protocol.
    void hoverSomething() {
        static const std::vector<std::string> areas = {"Picture1", "Picture3",    "picKopf",
                                                       "Command2", "frmWahlGehe", "Text1"};
        switch (number(0, 6)) {
        case 0:
            hover(name("txtLese", row()));
            break;
        case 1:
            hover(name("txtSchreibe", row()));
            break;
        case 2:
            hover(name("txtGehe", row()));
            break;
        case 3:
            hover(name("txtWechsel", row()));
            break;
        case 4:
            hover(name("txtBand", tapeCell()));
            break;
        case 5:
            hover(name("lblWoduWolle", number(0, 2)));
            break;
        default:
            hover(name(pick(areas)));
            break;
        }
    }

    // A table cell hovered, so that the picker opens, and one of its choices clicked.
    void pickSomething() {
        const int r = row();
        // The nested draws give txtSchreibe half of the time and the other two a quarter each.
        hover(name(chance(0.5) ? "txtSchreibe" : (chance(0.5) ? "txtGehe" : "txtWechsel"), r));
        // The choice is drawn without regard to the cell hovered, so it may belong to a picker
        // that is not open. The player then records the click as skipped, which is a valid
        // outcome.
        switch (number(0, 5)) {
        case 0:
            click(name("lblWasDuSchreibe", number(0, kAlphabetPositions - 1)));
            break;
        case 1:
            click(name("lblWoduWolle", number(0, 2)));
            break;
        case 2:
            click(name("lblZustand", number(0, kMaxStates - 1)));
            break;
        case 3:
            click(name("cmdHoch"));
            break;
        case 4:
            click(name("cmdRunter"));
            break;
        default:
            click(name("Command5"));
            break;
        }
    }

    // Half of the draws go to the buttons, and a quarter each to a rule cell and a tape cell.
    void clickSomething() {
        static const std::vector<std::string> buttons = {
            "cmdLinks", "cmdRechts",    "Command3", "Command4",         "Command6",
            "Command1", "cmdPrgloesch", "cmdBlank", "cmdStartposition", "cmdInfo"};
        switch (number(0, 3)) {
        case 0:
            click(name("txtSchreibe", row()));
            break;
        case 1:
            click(name("txtBand", tapeCell()));
            break;
        default: {
            const std::string id = pick(buttons);
            click(name(id));
            // The answer has to follow directly, because the player looks for the box in the step
            // just before it.
            if (id == "cmdInfo") {
                add(scriptAction(Kind::Answer, "", "OK"));
            }
        }
        }
    }

    // Sets one of the five scroll bars. A number beyond a bar's limits does no harm to the script,
    // as the bar clamps it when played.
    void setSomething() {
        switch (number(0, 4)) {
        case 0:
            add(scriptAction(Kind::Range, name("vscAlphaAnz"), "", number(0, 6)));
            break;
        case 1:
            add(scriptAction(Kind::Range, name("vscAnzZu"), "", number(0, 9)));
            break;
        case 2:
            add(scriptAction(Kind::Range, name("vscStartZu"), "", number(0, 9)));
            break;
        case 3:
            add(scriptAction(Kind::Range, name("hscZeit"), "", number(1, 200)));
            break;
        default:
            add(scriptAction(Kind::Range, name("hscBand"), "", number(0, 2000)));
            break;
        }
    }

    // A delay long enough for a player to see the count between two passes, then the run.
    void run() {
        // Set anew before each run, since setSomething() may have left a delay as short as 1.
        add(scriptAction(Kind::Range, name("hscZeit"), "", number(30, 60)));
        ScriptAction a = scriptAction(Kind::Run);
        // For a run, the value is the count at which the player clicks Stop.
        a.value = number(1, 25);
        add(std::move(a));
    }

    void open() {
        // The same machine may be opened several times. The file name carries its index, so within
        // a script one name stands for the same bytes.
        const std::size_t i = static_cast<std::size_t>(number(0, int(machines_.size()) - 1));
        ScriptAction a = scriptAction(Kind::Open);
        a.file = "zufall_" + std::to_string(i) + ".tur";
        a.bytes = formatMachineFile(machines_[i]);
        add(std::move(a));
    }

    void save() {
        ScriptAction a = scriptAction(Kind::Save);
        // The number of actions so far makes the name unique within the script: with 7 actions
        // stored, the file is "gespeichert_7.tur", and adding the save moves the number on.
        a.file = "gespeichert_" + std::to_string(actions_.size()) + ".tur";
        add(std::move(a));
    }

    // Presses the two buttons by keyboard, one after the other, which works even when something
    // covers them.
    void phases() {
        add(scriptAction(Kind::Press, name("Command3")));
        add(scriptAction(Kind::Press, name("Command4")));
    }

    // Moves the list out, so this has to be the last call on a Maker.
    std::vector<ScriptAction> take() { return std::move(actions_); }
    std::size_t size() const { return actions_.size(); }

private:
    std::mt19937_64 random_;
    std::set<std::string> names_;
    std::vector<MachineFile> machines_;
    std::vector<ScriptAction> actions_;
};

} // namespace

// The length is a lower bound and must not be negative, as the cast would turn -1 into a huge
// count. Some steps add two actions, so the loop can end at length + 1, and the closing click can
// add one more. Runs, files and saves need no control name, so the loop ends even with an empty
// list of controls.
Script randomScript(std::uint64_t seed, int length, const std::vector<WindowControl>& controls) {
    Maker m(seed, controls);
    // Most scripts begin with a machine, so that runs have rules to follow.
    if (m.chance(0.7)) {
        m.open();
    }
    while (m.size() < static_cast<std::size_t>(length)) {
        // The limits are cumulative percentages: a roll of 60 lies between 58 and 67 and gives
        // phases(), which has a share of 10 in 100.
        const int roll = m.number(0, 99);
        if (roll < 18) {
            m.typeSomething();
        } else if (roll < 32) {
            m.hoverSomething();
        } else if (roll < 44) {
            m.pickSomething();
        } else if (roll < 58) {
            m.clickSomething();
        } else if (roll < 68) {
            m.phases();
        } else if (roll < 78) {
            m.setSomething();
        } else if (roll < 86) {
            m.run();
        } else if (roll < 93) {
            m.open();
        } else {
            m.save();
        }
    }
    // Now and then the program ends at the close.
    if (m.chance(0.1)) {
        // Comes last because the player stops at the first action after the window closes. Where
        // the window has no such control, add() drops the click.
        m.click(m.name("cmdEnde"));
    }
    return {seed, m.take()};
}

} // namespace bandomat::testing
