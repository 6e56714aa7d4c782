// What an editor shows beside a component's tuning fields: the header a field starts
// under and its help text (tooltip). The food components list theirs in declaration
// order, so the editor's grouping and texts live with the code they describe.
#pragma once

#include <string_view>

namespace food {

struct EditorField {
    std::string_view field;
    std::string_view header;  // empty unless a header stands above this field
    std::string_view help;    // empty when the field has no help text
};

}  // namespace food
