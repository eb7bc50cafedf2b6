// Switches the process to a locale that writes decimals with a comma, for as long as the object
// lives, so that a test can show a reader is not swayed by the player's locale.
#pragma once

#include <clocale>
#include <string>

namespace Tovan::Testing {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        saved = previous != nullptr ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                switched = true;
                return;
            }
        }
    }
    ~DecimalCommaLocale() { Restore(); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when no such locale is installed; the test should then skip.
    bool IsActive() const { return switched; }

    // Goes back to the locale the process had, before the test's checks print anything.
    void Restore() {
        if (switched) {
            std::setlocale(LC_ALL, saved.c_str());
            switched = false;
        }
    }

private:
    std::string saved;
    bool switched = false;
};

} // namespace Tovan::Testing
