// Moodle's submission names: the prefix of one name, the outermost one of a path.
#include "grading/submission_names.h"

#include "files/cp1252.h"

#include <vector>

namespace bandomat::grading {

namespace {

// A path is cut into its names, and the first one that parses as Moodle's gives pupil and
// participant; the names below it are joined into what the pupil handed in. The participant lookup
// and both display names build on that one search, so they agree on whose file a path is. Where it
// finds nothing, the display names fall back to the last name of the path and the participant is
// empty.
constexpr std::string_view kMarker = "_assignsubmission_";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isPluginLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// The names of a path in order, the outermost first.
std::vector<std::string_view> namesOf(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // The end of the path closes a name just as a separator does. Doubled, leading and
        // trailing separators yield no empty names. The views point into the caller's characters
        // and must not outlive them.
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            if (i > start) {
                names.push_back(path.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return names;
}

std::string_view lastNameOf(std::string_view path) {
    const std::vector<std::string_view> names = namesOf(path);
    // A path without names, such as "" or "/", is returned as it is.
    return names.empty() ? path : names.back();
}

} // namespace

std::optional<MoodleName> moodleNameOf(std::string_view name) {
    // Moodle writes the pupil's name (never empty, every "_" as a blank), then
    // "_NUMBER_assignsubmission_PLUGIN" and "_" before the rest; the first such place is
    // Moodle's, whatever follows it.
    for (std::size_t at = name.find(kMarker); at != std::string_view::npos;
         at = name.find(kMarker, at + 1)) {
        // Walks back over the number before the marker. In "Anna
        // Berg_101_assignsubmission_file_anna.tur" the marker is at 13 and the digits start at 10,
        // so the pupil is the 9 characters before the "_".
        std::size_t digits = at;
        while (digits > 0 && isDigit(name[digits - 1])) {
            --digits;
        }
        // At least one character and a "_" must stand before the number, hence the 2. Testing this
        // first also keeps the index from going below 0.
        if (digits == at || digits < 2 || name[digits - 1] != '_') {
            continue;
        }
        std::size_t pluginEnd = at + kMarker.size();
        while (pluginEnd < name.size() && isPluginLetter(name[pluginEnd])) {
            ++pluginEnd;
        }
        // The plugin needs a letter and must end at a "_" or at the end of the name; otherwise the
        // search goes on to the next marker.
        if (pluginEnd == at + kMarker.size() ||
            (pluginEnd < name.size() && name[pluginEnd] != '_')) {
            continue;
        }
        MoodleName moodle;
        moodle.pupil = name.substr(0, digits - 1);
        moodle.participant = name.substr(digits, at - digits);
        moodle.plugin = name.substr(at + kMarker.size(), pluginEnd - at - kMarker.size());
        // When the name ends with the plugin, pluginEnd + 1 lies past the end and substr would
        // throw; the min turns that into an empty rest.
        moodle.rest = name.substr(std::min(name.size(), pluginEnd + 1));
        return moodle;
    }
    return std::nullopt;
}

bool isSubmissionFolder(std::string_view name) {
    const std::optional<MoodleName> moodle = moodleNameOf(name);
    // Only the plugin is tested, so a flat file name passes too; the caller must know that the
    // name is a folder's.
    return moodle && moodle->plugin == "file";
}

std::optional<Submission> submissionOf(std::string_view path) {
    const std::vector<std::string_view> names = namesOf(path);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::optional<MoodleName> moodle = moodleNameOf(names[i]);
        if (!moodle) {
            continue;
        }
        Submission submission;
        submission.pupil = std::move(moodle->pupil);
        submission.participant = std::move(moodle->participant);
        submission.submitted = std::move(moodle->rest);
        // Starts from Moodle's rest, which is empty for a folder: "sub" and "a.tur" below it give
        // "sub/a.tur". Names split at a backslash are joined with "/" as well.
        for (std::size_t below = i + 1; below < names.size(); ++below) {
            submission.submitted += (submission.submitted.empty() ? "" : "/");
            submission.submitted += names[below];
        }
        return submission;
    }
    return std::nullopt;
}

std::string participantOf(std::string_view path) {
    const std::optional<Submission> submission = submissionOf(path);
    return submission ? submission->participant : std::string();
}

std::string submittedName(std::string_view path) {
    const std::optional<Submission> submission = submissionOf(path);
    // Nothing is submitted when the path ends at the submission folder itself; its full name is
    // then used, not an empty text.
    if (submission && !submission->submitted.empty()) {
        return submission->submitted;
    }
    return std::string(lastNameOf(path));
}

std::string shownSubmissionName(std::string_view path) {
    const std::optional<Submission> submission = submissionOf(path);
    if (submission && !submission->submitted.empty()) {
        return submission->pupil + "/" + submission->submitted;
    }
    return std::string(lastNameOf(path));
}

std::string utf8FileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceAt(name, i, &c);
        // Length 0 means no valid sequence starts here. Just one byte is converted and skipped, so
        // valid UTF-8 right after it is still recognised.
        if (length == 0) {
            out += cp1252ToUtf8(name.substr(i, 1));
            ++i;
        } else {
            out.append(name, i, length);
            i += length;
        }
    }
    return out;
}

} // namespace bandomat::grading
