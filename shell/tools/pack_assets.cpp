// Build-time tool: packs the page's build output into the executable.
//
//   pack_assets <dist-dir> <out.cpp> <out.bin>
//
// Every file becomes an entry keyed by its path inside <dist-dir> with a leading "/", compressed
// with brotli into <out.bin>. The generated table also carries the content security policy
// hashes: one for each script file, and per HTML file one for each of its inline scripts.
#include <brotli/encode.h>
#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  if (!in && !in.eof()) throw std::runtime_error("cannot read " + path.string());
  return out.str();
}

std::string brotli(const std::string& data) {
  std::string out(BrotliEncoderMaxCompressedSize(data.size()) + 1024, '\0');
  size_t out_size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             data.size(), reinterpret_cast<const uint8_t*>(data.data()), &out_size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(out_size);
  return out;
}

// The policy's hash-source form: 'sha256-<Base64 of the SHA-256 digest>'.
std::string csp_hash(const std::string& text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(b64) + "'";
}

// Text of every <script> element without a src attribute.
std::vector<std::string> inline_scripts(const std::string& html) {
  std::vector<std::string> scripts;
  size_t pos = 0;
  while ((pos = html.find("<script", pos)) != std::string::npos) {
    size_t tag_end = html.find('>', pos);
    if (tag_end == std::string::npos) break;
    std::string tag = html.substr(pos, tag_end - pos);
    size_t close = html.find("</script>", tag_end);
    if (close == std::string::npos) break;
    if (tag.find(" src=") == std::string::npos) {
      scripts.push_back(html.substr(tag_end + 1, close - tag_end - 1));
    }
    pos = close;
  }
  return scripts;
}

std::string mime_type(const fs::path& path) {
  static const std::vector<std::pair<std::string, std::string>> types = {
      {".html", "text/html"},        {".js", "text/javascript"},   {".mjs", "text/javascript"},
      {".css", "text/css"},          {".png", "image/png"},        {".svg", "image/svg+xml"},
      {".jpg", "image/jpeg"},        {".webp", "image/webp"},      {".ico", "image/x-icon"},
      {".json", "application/json"}, {".woff2", "font/woff2"},     {".ttf", "font/ttf"},
      {".mp3", "audio/mpeg"},        {".wasm", "application/wasm"}};
  std::string ext = path.extension().string();
  for (const auto& [suffix, type] : types) {
    if (ext == suffix) return type;
  }
  return "application/octet-stream";
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: pack_assets <dist-dir> <out.cpp> <out.bin>\n";
    return 2;
  }
  if (sodium_init() < 0) return 1;
  try {
    fs::path dist = argv[1];
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dist)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    std::ofstream bin(argv[3], std::ios::binary | std::ios::trunc);
    std::ostringstream table, script_hashes, html_hashes;
    size_t offset = 0;
    for (const auto& file : files) {
      std::string key = "/" + fs::relative(file, dist).generic_string();
      std::string data = read_file(file);
      std::string packed = brotli(data);
      bin.write(packed.data(), static_cast<std::streamsize>(packed.size()));
      table << "    {" << quoted(key) << ", " << quoted(mime_type(file)) << ", " << offset << ", "
            << packed.size() << ", " << data.size() << "},\n";
      offset += packed.size();
      std::string ext = file.extension().string();
      if (ext == ".js" || ext == ".mjs") script_hashes << "    " << quoted(csp_hash(data)) << ",\n";
      if (ext == ".html") {
        for (const auto& script : inline_scripts(data)) {
          html_hashes << "    {" << quoted(key) << ", " << quoted(csp_hash(script)) << "},\n";
        }
      }
    }
    if (!bin) throw std::runtime_error("cannot write the asset blob");

    std::ofstream cpp(argv[2], std::ios::trunc);
    cpp << "// Generated by pack_assets. Do not edit.\n"
        << "#include \"shell/assets.h\"\n\n"
        << "asm(\".section .rodata\\n.global nobra_asset_blob\\n"
        << "nobra_asset_blob:\\n.incbin \\\"" << fs::absolute(argv[3]).string()
        << "\\\"\\n.previous\\n\");\n"
        << "extern \"C\" const unsigned char nobra_asset_blob[];\n\n"
        << "namespace nobra::assets {\n\n"
        << "const std::vector<PackedAsset>& packed_assets() {\n"
        << "  static const std::vector<PackedAsset> assets = {\n"
        << table.str() << "  };\n  return assets;\n}\n\n"
        << "const unsigned char* packed_blob() { return nobra_asset_blob; }\n\n"
        << "const std::vector<std::string>& global_script_hashes() {\n"
        << "  static const std::vector<std::string> hashes = {\n"
        << script_hashes.str() << "  };\n  return hashes;\n}\n\n"
        << "const std::vector<std::pair<std::string, std::string>>& html_script_hashes() {\n"
        << "  static const std::vector<std::pair<std::string, std::string>> hashes = {\n"
        << html_hashes.str() << "  };\n  return hashes;\n}\n\n"
        << "}  // namespace nobra::assets\n";
    if (!cpp) throw std::runtime_error("cannot write the asset table");
  } catch (const std::exception& e) {
    std::cerr << "pack_assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
