#pragma once

#include <QString>

#include <vector>

#include "listfile/linelist.h"

namespace orvella {

// The quiz's Leitner boxes of a word list, kept between runs in the
// application's data folder, one file for each list content: the same words
// in any order share their boxes.

// The file that holds the boxes of these words.
QString BoxesFile(const LineList& words);

// The box of each word, in list order; all in box 1 when none were kept or
// the file cannot be read.
std::vector<int> LoadBoxes(const LineList& words);

// Keeps the boxes of the words (in list order); throws when the file cannot
// be written, leaving the older one as it was.
void SaveBoxes(const LineList& words, const std::vector<int>& boxes);

}  // namespace orvella
