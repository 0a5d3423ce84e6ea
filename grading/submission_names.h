// Moodle's names in a submissions download, read in one place. Moodle names each pupil's
// submission "Anna Berg_101_assignsubmission_file_": a folder of that name with the pupil's
// files in it, or in the flat layout a prefix before each file's own name
// ("Anna Berg_101_assignsubmission_file_anna.tur"). Only a name Moodle wrote says whose a file
// is: in a path the outermost component with Moodle's prefix decides, so a file or folder a
// pupil names like a submission never moves a file to another pupil.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bandomat::grading {

// Moodle's prefix of one name: "Anna Berg_101_assignsubmission_file_anna.tur" is the pupil
// "Anna Berg", the participant "101", the plugin "file" and the rest "anna.tur" (empty for a
// submission folder).
struct MoodleName {
    std::string pupil;
    std::string participant;
    std::string plugin;
    std::string rest;
};

// The prefix of one name (no folders in it), or nullopt when Moodle did not name it.
std::optional<MoodleName> moodleNameOf(std::string_view name);

// Whether a folder of that name holds a pupil's handed-in files ("…_101_assignsubmission_file_").
bool isSubmissionFolder(std::string_view name);

// Whose file a path is, by the outermost name in it that Moodle wrote.
struct Submission {
    std::string pupil;       // "Anna Berg"
    std::string participant; // "101"
    std::string submitted;   // what the pupil named, below Moodle's name: "anna.tur", "sub/a.tur"
};

// The submission a path belongs to ("/" or "\" between its names), or nullopt when no name in it
// is Moodle's.
std::optional<Submission> submissionOf(std::string_view path);

// The participant number of a path's submission; empty when it belongs to none.
std::string participantOf(std::string_view path);

// The name a pupil gave a submitted file: what follows Moodle's name in the path
// ("Anna Berg_101_assignsubmission_file_anna.tur" is "anna.tur"), and for a path outside a
// submission its last name.
std::string submittedName(std::string_view path);

// A file as a list of a class shows it: the pupil's name before what the pupil named
// ("Anna Berg/anna.tur"), and for a path outside a submission its last name.
std::string shownSubmissionName(std::string_view path);

// A file name as valid UTF-8: every byte that is not part of a UTF-8 sequence read as
// Windows-1252 (a zip made on Windows), as the machine files are; valid UTF-8 stays as it is.
std::string utf8FileName(std::string_view name);

} // namespace bandomat::grading
