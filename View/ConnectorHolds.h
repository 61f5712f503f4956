// What the connectors of a page hold on to: the Codes their ends name.
#pragma once

#include "platform/core/Arrays.h"

#include <string>
#include <unordered_set>

// The Codes the ends of the objects name; the objects with ends go into connectors when given.
std::unordered_set<std::string> NamesHeldByEnds(const CObArray& objects, CObArray* connectors = nullptr);
