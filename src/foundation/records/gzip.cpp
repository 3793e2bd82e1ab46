#include "foundation/records/gzip.h"

#include <zlib.h>

#include <climits>

namespace nimbrel::GZip {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // zlib's way of asking for a gzip header and trailer

}  // namespace

ByteArray Compress(std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw EncodeError("data too large to compress");
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    throw EncodeError("cannot start compressing");
  ByteWriter writer(bytes.size() / 2 + 64);
  writer.I32(static_cast<int32_t>(bytes.size()));
  ByteArray out = writer.Take();
  const size_t header = out.size();
  out.resize(header + deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data() + header;
  stream.avail_out = static_cast<uInt>(out.size() - header);
  const int status = deflate(&stream, Z_FINISH);
  const size_t written = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw EncodeError("compression did not finish");
  out.resize(header + written);
  return out;
}

ByteArray Decompress(ByteReader& reader) {
  const int32_t stated = reader.I32();
  if (stated < 0) throw DecodeError("negative gzip length");
  if (stated > kMaxInflatedSize) throw DecodeError("gzip length above the limit");
  ByteArray out(static_cast<size_t>(stated));
  const std::span<const uint8_t> input = reader.Rest();

  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw DecodeError("cannot start inflating");
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), UINT_MAX));
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int status = inflate(&stream, Z_FINISH);
  if (status == Z_BUF_ERROR && stream.avail_out == 0 && stream.avail_in > 0) {
    // The member holds more than it stated: find out by asking for one byte more.
    uint8_t extra = 0;
    stream.next_out = &extra;
    stream.avail_out = 1;
    status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    throw DecodeError(status == Z_DATA_ERROR ? "damaged gzip data" : "gzip data longer than stated");
  }
  const size_t inflated = stream.total_out;
  const size_t consumed = stream.total_in;
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw DecodeError("damaged or incomplete gzip data");
  if (inflated != out.size()) throw DecodeError("gzip data shorter than stated");
  reader.Take(consumed, "gzip data");
  return out;
}

ByteArray Decompress(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  return Decompress(reader);
}

}  // namespace nimbrel::GZip
