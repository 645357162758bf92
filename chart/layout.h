#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::chart {

// The chart's fonts. Sizes are in points; so is every length of a layout.
struct Style {
  QFont text;   // letters and words
  QFont label;  // "yes", "no", page numbers
};

// Sans-serif, 8 pt for the text and 7 pt for the labels: nothing on paper is
// smaller than 7 pt.
Style DefaultStyle();

// The same for pages, printed or PDF: letters stay letters, since a reader
// that extracts a PDF's text (to search or copy it) takes a ligature for one
// character, "Tintenﬂecks" for Tintenflecks.
Style PageStyle();

struct Box {
  enum class Kind {
    Question,  // "C?"
    Word,      // a leaf
    Jump,      // where a path cut at the page's edge goes on: "→ page 3"
    Note,      // the chart of a list without a tree
    Sequence,  // a fixed sequence's questions, one line above the tree: "Ask in turn: I S C E G"
  };
  Kind kind = Kind::Word;
  QString text;
  QRectF rect;
  int column = 0;  // a word's column is its number of no answers on a page's first column
  int row = 0;
  std::int32_t node = -1;  // in the tree; -1 for a note
  int parent = -1;         // the box of the question that leads here; -1 for the first box
  bool yes = false;        // reached by a yes (straight down) rather than a no (to the right)
  bool slip = false;       // a word only a slip reaches: drawn quieter
  int page = 0;            // a jump's page, counted from 1
};

// A chart, or one page of it. Boxes sit on a grid of columns and equal rows,
// so that only the rows in view need drawing.
struct Sheet {
  QSizeF size;
  std::vector<Box> boxes;
  std::vector<std::vector<int>> columns;  // box indices in each column, top to bottom
  double rowPitch = 0;                    // from one row's top to the next's
  QString footer;                         // a page's number and where it comes from
};

// The whole chart on one sheet as large as it needs: the first question at
// the top left, yes straight down, no one column to the right; a subtree
// starts as high as it can without meeting another one.
Sheet LayOut(const LineList& words, const Solution& solution, const Style& style);

// The chart cut into pages whose content fits `area` (points, the footer's
// line excluded), in reading order: a path leaving a page ends in a jump box
// naming the page it continues on.
std::vector<Sheet> Paginate(const LineList& words, const Solution& solution, const Style& style, const QSizeF& area);

// The height the footer of a page takes below its content.
double FooterHeight(const Style& style);

}  // namespace orvella::chart
