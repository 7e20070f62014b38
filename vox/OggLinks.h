// The links of a chained Ogg file: where each logical bitstream group
// begins, found from the pages' headers alone (no decoding). A link starts
// at a page that opens a stream (its beginning-of-stream flag) after a page
// that did not, whatever the serial number of its stream: two copies of one
// song joined keep one serial, and are still two links. Bytes that are no
// page are passed over to the next page whose checksum holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Reads n bytes at offset `at` of the file into dst; the bytes read.
using OggReadAt = std::function<size_t(int64_t at, void* dst, size_t n)>;

// The byte offsets at which the links of a file of `size` bytes begin, in
// order (the first the first page that opens a stream); empty when no page
// opens one. Every link is found, however many: each holds at least a page
// of its own, so the file's size bounds their number.
std::vector<int64_t> FindOggLinks(const OggReadAt& read, int64_t size);

// The Ogg page checksum of n bytes (the page with its checksum field zero).
uint32_t OggPageChecksum(const uint8_t* data, size_t n);
