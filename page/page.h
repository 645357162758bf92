#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::page {

// One self-contained HTML page, UTF-8, for rehearsing and performing a tree on
// a phone: its style, its script and the tree (`documentJson`, the document
// TreeDocument makes, as text) are all inside, and its Content-Security-Policy
// lets it load nothing else. `title` is UTF-8 text and names the list.
std::string PageHtml(std::string_view documentJson, std::string_view title);

// The page of a list's tree.
std::string PageHtml(const LineList& words, const SolveOptions& options, const Solution& solution,
                     std::string_view title);

// Writes the page of a list's tree to `file`, replacing an older one only once
// it is complete; throws FileError (listfile/linefile.h) when it cannot.
void WritePage(const std::filesystem::path& file, const LineList& words, const SolveOptions& options,
               const Solution& solution, std::string_view title);

}  // namespace orvella::page
