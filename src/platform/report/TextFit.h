#pragma once

// What a text does when it is longer than the place a form gave it. A printed document never cuts
// what its columns hold: the customer's copy would lose words. How it gives way depends on what
// the text is:
//
// - Value: a one-line value (a name, an address, a payment form, a figure, a caption). Its font
//   shrinks, no further than kLegibleFloorPoints; when it still does not fit, it wraps at that size
//   and its band grows.
// - Text: a description or free text. It wraps at its own size and its band grows; the other
//   items of its line keep their places on the first line.
// - Title: laid out across the whole width of its band (the page's, for most bands); when it
//   still does not fit, as a value.
//
// Whatever a band holds below a text that grew moves down by as much, and frames, boxes and
// vertical rules around it grow with it, so that nothing is printed over it.
//
// A band of fixed height (a label, cut out of the paper at its size) cannot grow: there a text
// shrinks, and wraps when that lets it stay larger, until it fits its own place, down to
// kSmallestLabelPoints.

namespace report {

enum class TextFit { Value, Text, Title };

// The smallest font a value shrinks to before it wraps: still read easily on paper.
inline constexpr double kLegibleFloorPoints = 7.0;
// The smallest a label's text gets, where the label leaves no room to grow: the label printer
// still draws it, to be read close up.
inline constexpr double kSmallestLabelPoints = 3.0;

} // namespace report
