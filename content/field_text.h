#pragma once

// The text a field shows before any script writes it, as paragraphs of formatted spans.

#include <string_view>
#include <vector>

#include "content/json_fields.h"
#include "player/movie.h"

namespace content {

// Plain text: a paragraph per line ("\n", "\r" or "\r\n" end one), all in the field's format. An
// empty line is a paragraph without spans.
std::vector<player::TextParagraph> plainTextParagraphs(std::string_view text,
                                                       const player::TextFormat& format);

// The HTML subset of text fields: <p align>, <font face size color letterSpacing kerning>, <b>,
// <a href target>, <br>, the entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#NN; &#xNN;. Tag
// and attribute names are read in any case. <br> and a line break in the source start a new
// paragraph with the same alignment. Malformed markup fails through `where`.
std::vector<player::TextParagraph> htmlParagraphs(std::string_view html, const player::TextFormat& format,
                                                  const Where& where);

}  // namespace content
