// Random machines that reach every way a run can end.
#include "random_machines.h"

#include <random>
#include <string>

namespace bandomat::testing {

namespace {

// The vector must not be empty, since size() - 1 would wrap around to a huge upper bound. The
// result refers into the vector, so it is valid only as long as that lives.
template <typename T> const T& pick(std::mt19937_64& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

bool chance(std::mt19937_64& random, double p) {
    return std::bernoulli_distribution(p)(random);
}

} // namespace

// One generator feeds every draw, so the same seed repeats the same machines with the same
// standard library. An added, removed or reordered draw changes everything generated after it.
std::vector<MachineFile> randomMachines(int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // The order matters: a machine with n symbols draws from the first n entries, so a symbolCount
    // of 3 gives the blank, "1" and "0".
    const std::vector<std::string> symbols = {"", "1", "0", "2", "3"};
    const std::vector<std::string> badPrints = {"x", "4", "11", " 1"};
    const std::vector<std::string> badMoves = {"", "X", " L", "LR", "s"};
    const std::vector<std::string> badStates = {"", "0", "9", "abc", "0.5", "-1"};
    const std::vector<std::string> oddStates = {"1.5", "2.5", "2x", " 2", "1e0"};
    std::vector<MachineFile> machines;
    for (int i = 0; i < count; ++i) {
        MachineFile m;
        m.symbolCount = std::uniform_int_distribution<int>(1, 5)(random);
        m.stateCount = std::uniform_int_distribution<int>(1, 8)(random);
        m.symbolCountText = " " + std::to_string(m.symbolCount);
        m.stateCountText = " " + std::to_string(m.stateCount);
        for (int p = 0; p < kAlphabetPositions; ++p) {
            m.alphabet[p] = std::string(kStartAlphabet[p]);
        }
        // Some machines lean to one side, so that runs reach the ends of the tape; halting
        // rules are rare, so that many runs are long.
        const int lean = std::uniform_int_distribution<int>(0, 2)(random);
        // Repeated entries act as weights: the second list goes right in two of three picks, the
        // third goes left in three of five, counting "l".
        const std::vector<std::string> moves =
            lean == 0   ? std::vector<std::string>{"L", "R"}
            : lean == 1 ? std::vector<std::string>{"R", "R", "L"}
                        : std::vector<std::string>{"L", "L", "R", "r", "l"};
        // Drawn once per machine and used for its print, move and next-state cells alike, so some
        // tables have hardly a bad cell and others up to about 8 percent.
        const double invalid = std::uniform_real_distribution<double>(0.0, 0.08)(random);
        // Every row is filled, including those of states above stateCount.
        for (int r = 0; r < kRuleRows; ++r) {
            auto& row = m.rows[r];
            row[static_cast<int>(Column::Read)] = std::string(kStartAlphabet[r % kRowsPerState]);
            row[static_cast<int>(Column::Print)] =
                chance(random, invalid)
                    ? pick(random, badPrints)
                    : symbols[std::uniform_int_distribution<std::size_t>(
                          0, static_cast<std::size_t>(m.symbolCount - 1))(random)];
            // The second chance is drawn only when the first fails, so at an invalid rate of 0.08
            // "S" comes up in 0.92 * 0.03, or about 2.8 percent, of the cells.
            row[static_cast<int>(Column::Move)] = chance(random, invalid) ? pick(random, badMoves)
                                                  : chance(random, 0.03)  ? std::string("S")
                                                                          : pick(random, moves);
            row[static_cast<int>(Column::NextState)] =
                chance(random, invalid) ? pick(random, badStates)
                : chance(random, 0.05)
                    ? pick(random, oddStates)
                    : std::to_string(std::uniform_int_distribution<int>(1, m.stateCount)(random));
        }
        // A length of 0 leaves the tape as it was built; 12 fills the cells from kStartHead - 2 to
        // kStartHead + 9. The blank is among the symbols drawn, so the word can have gaps.
        const int length = std::uniform_int_distribution<int>(0, 12)(random);
        for (int k = 0; k < length; ++k) {
            const int cell = kStartHead - 2 + k;
            m.tape[cell] = chance(random, 0.02)
                               ? std::string("x")
                               : symbols[std::uniform_int_distribution<std::size_t>(
                                     0, static_cast<std::size_t>(m.symbolCount - 1))(random)];
        }
        machines.push_back(std::move(m));
    }
    return machines;
}

} // namespace bandomat::testing
