// What an index of where the objects stand answers, beside what a walk over its page answers
// now: an object that moved, turned, let go or took hold without telling the index shows here.
#pragma once

#include <string>
#include <vector>

class CObjectHost;
class CStandingIndex;

// One line for each question the index answers otherwise than the walk; none when all agree.
std::vector<std::string> IndexDisagreements(CStandingIndex& index, const CObjectHost& host);
