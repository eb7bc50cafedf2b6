// What the search bar of the library and my works finds: pictures whose name (the id with its
// underscores read as spaces, as in "cat face") or whose category's name holds the query, ignoring
// letter case and the spaces around it.
#pragma once

#include "picture/CategoryInfo.h"

#include <string_view>
#include <vector>

namespace Tovan::Hueset {

class PictureInformation;

class PictureSearch {
public:
    // Whether the picture is found by the query; an empty query finds every picture.
    static bool Matches(std::string_view query, const PictureInformation& picture,
                        const std::vector<const CategoryInfo*>& categories);
    // The catalogue's pictures that the query finds, in category order, each picture once.
    static std::vector<const PictureInformation*> InCategories(std::string_view query,
                                                               const std::vector<CategoryInfo>& categories);
    // The pictures of `pictures` that the query finds, in their order; a picture's categories are
    // those of `categories` that list it.
    static std::vector<const PictureInformation*> InList(std::string_view query,
                                                         const std::vector<PictureInformation*>& pictures,
                                                         const std::vector<CategoryInfo>& categories);
};

} // namespace Tovan::Hueset
