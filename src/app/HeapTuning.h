#pragma once

namespace app {

// For the windowed game, before the first picture is decoded: blocks of 128 KiB and more
// (decoded pictures, the renderer's textures, text rasterised for a label) are mapped from
// the system one by one and handed back when freed. By default glibc raises that threshold
// to the largest such block freed so far, a decoded picture of several MiB, after which all
// of them come from the heap, and what they leave free there between longer-lived blocks
// stays resident for the rest of the run. Does nothing where the C library is not glibc.
void mapLargeBlocksSeparately();

}  // namespace app
