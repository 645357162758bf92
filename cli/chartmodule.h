/* What orvella-tree hands the module that draws its charts, in plain C types
 * only: the program and the module may be built apart, with other compilers
 * or standard libraries, and meet through dlopen. */
#ifndef ORVELLA_CLI_CHARTMODULE_H
#define ORVELLA_CLI_CHARTMODULE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A question: its kind (0 contains, 1 first, 2 last, 3 second, 4 double
 * letter) and its letter. */
struct OrvellaChartQuestion {
  unsigned char kind;
  unsigned char letter;
};

/* A node of the letter tree: a question (yes >= 0) or a word's leaf. */
struct OrvellaChartNode {
  int32_t yes;    /* the node a yes leads to; -1 on a leaf */
  int32_t no;     /* the node a no leads to */
  uint32_t word;  /* leaf: the word's index */
  unsigned char letter;
  unsigned char kind;     /* question: 0 contains, 1 first, 2 last, 3 second, 4 double letter */
  size_t spellingFirst;   /* leaf that only other spellings reach: its first of `spellings` */
  size_t spellingCount;   /* and how many; 0 for a word's own leaf */
  size_t slipFirst;       /* leaf that only a slip reaches: its first of `slipped` */
  size_t slipCount;       /* and how many questions slipped on the way; 0 for the others */
};

/* A chart to write: where and on what pages, the words (Windows-1252 bytes,
 * not ended by NUL) and their tree. */
struct OrvellaChart {
  const char* file;      /* the file's name as given on the command line */
  const char* page;      /* "A4", "Letter", "A5" or "A6" */
  int landscape;
  const char* const* words;
  const size_t* wordSizes;
  size_t wordCount;
  int hasTree;  /* 0: the words have no tree */
  const struct OrvellaChartNode* nodes;
  size_t nodeCount;
  int32_t root; /* -1 for the tree of no words */
  const char* const* spellings; /* the other spellings the leaves list, Windows-1252 */
  const size_t* spellingSizes;
  const struct OrvellaChartQuestion* slipped; /* the questions that slipped, from the top down */
  const struct OrvellaChartQuestion* sequence; /* a fixed sequence's questions, from the top */
  size_t sequenceCount;                        /* 0 for a tree of no fixed sequence */
};

/* Writes the chart; 0 when it cannot, with the UTF-8 message in `error`
 * (cut to fit `errorSize` bytes with its NUL). */
typedef int OrvellaWriteChart(const struct OrvellaChart* chart, char* error, size_t errorSize);

#define ORVELLA_WRITE_CHART_SYMBOL "orvella_write_chart"

#ifdef __cplusplus
}
#endif

#endif
