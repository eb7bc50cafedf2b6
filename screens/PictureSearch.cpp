// Matching pictures to a search by their names and their categories' names.
#include "screens/PictureSearch.h"

#include "picture/PictureInformation.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Tovan::Hueset {

namespace {

// Lower case for ASCII letters, spaces for underscores; other bytes (UTF-8 letters) as they are.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, and the bytes of UTF-8 letters are negative where char is signed.
        c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

// Returns a view into the caller's text, so it must not outlive that text. A text of nothing but
// spaces ends up empty, which MatchesFolded takes as a search that finds everything.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The query must already be folded; only the text is folded here. "cat f" is found in "Cat_Face",
// which folds to "cat face", while an unfolded "Cat" would never match.
bool FoundIn(const std::string& query, std::string_view text) {
    return Folded(text).find(query) != std::string::npos;
}

// Takes the query trimmed and folded, so that a search over many pictures prepares it once. The id
// is tried before the categories, whose pointers must not be null.
bool MatchesFolded(const std::string& query, const PictureInformation& picture,
                   const std::vector<const CategoryInfo*>& categories) {
    if (query.empty() || FoundIn(query, picture.Id())) {
        return true;
    }
    return std::any_of(categories.begin(), categories.end(),
                       [&](const CategoryInfo* category) { return FoundIn(query, category->displayName); });
}

} // namespace

bool PictureSearch::Matches(std::string_view query, const PictureInformation& picture,
                            const std::vector<const CategoryInfo*>& categories) {
    return MatchesFolded(Folded(Trimmed(query)), picture, categories);
}

std::vector<const PictureInformation*>
PictureSearch::InCategories(std::string_view query, const std::vector<CategoryInfo>& categories) {
    std::string folded = Folded(Trimmed(query));
    std::vector<const PictureInformation*> found;
    std::unordered_set<const PictureInformation*> seen;
    for (const CategoryInfo& category : categories) {
        for (const PictureInformation* picture : category.PictureInfos) {
            // Only found pictures enter `seen`, so one that fails under its first category is
            // tried again under the next. Searching "sea", a "cat_face" listed in "Animals" and
            // then "Sea Life" is missed in the first and added at its place in the second.
            if (picture != nullptr && !seen.contains(picture) &&
                MatchesFolded(folded, *picture, {&category})) {
                seen.insert(picture);
                found.push_back(picture);
            }
        }
    }
    return found;
}

std::vector<const PictureInformation*> PictureSearch::InList(std::string_view query,
                                                             const std::vector<PictureInformation*>& pictures,
                                                             const std::vector<CategoryInfo>& categories) {
    std::string folded = Folded(Trimmed(query));
    // Turns the category lists round, so each picture's categories are looked up rather than
    // searched for. The stored pointers lead into `categories` and are used only during this call.
    std::unordered_map<const PictureInformation*, std::vector<const CategoryInfo*>> categoriesOf;
    for (const CategoryInfo& category : categories) {
        for (const PictureInformation* picture : category.PictureInfos) {
            categoriesOf[picture].push_back(&category);
        }
    }
    std::vector<const PictureInformation*> found;
    for (const PictureInformation* picture : pictures) {
        // For a picture in no category the lookup adds an empty list, leaving only its id to
        // match. Repeats in `pictures` are kept, unlike in InCategories.
        if (picture != nullptr && MatchesFolded(folded, *picture, categoriesOf[picture])) {
            found.push_back(picture);
        }
    }
    return found;
}

} // namespace Tovan::Hueset
