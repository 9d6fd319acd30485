// The library's BMP loader trusts the file's header: a size that overflows
// its int arithmetic, a data offset far past the end of the file or an RLE
// stream that steps outside the picture crashes it or keeps it reading for
// minutes. This looks at the file first, the way that loader will read it.
#pragma once

// False when the file is a BMP whose loading would write outside the
// bitmap, overflow the library's sizes or read far past the file's end:
// that is, when its header is cut short, its sizes are negative or too big
// for the library, or the file ends before the pixels the header promises.
// True for anything else, files that are no BMP at all included: the
// library refuses those itself.
bool bmp_safe_to_load(const char* path);
