/*
 * Holds the single hidden-file rule in a function-local static, null until set.
 */
#include "platform/ui/HiddenFiles.h"

namespace {

HiddenFileRule& rule()
{
    static HiddenFileRule hidden = nullptr;
    return hidden;
}

} // namespace

void SetHiddenFileRule(HiddenFileRule hidden) { rule() = hidden; }
HiddenFileRule GetHiddenFileRule() { return rule(); }
