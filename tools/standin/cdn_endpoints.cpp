#include "standin/cdn_endpoints.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace standin {

void InstallCdnEndpoints(Backend& backend) {
  const std::string prefix = std::string(Prefix(Service::Cdn)) + "/";
  backend.On("GET", prefix + "*", [prefix](const Request& request, State&) {
    const std::string name = request.path.substr(prefix.size());
    const std::string extension = std::filesystem::path(name).extension().string();
    const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                       name.find("..") == std::string::npos && (extension == ".png" || extension == ".gif");
    if (!plain) return Reply::Text(404, "not found");
    const std::filesystem::path file = std::filesystem::path(BG_SOURCE_DIR) / "tools" / "data" / "cdn" / name;
    std::ifstream in(file, std::ios::binary);
    if (!in) return Reply::Text(404, "not found");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Reply::Text(200, std::move(bytes), extension == ".gif" ? "image/gif" : "image/png");
  });
}

}  // namespace standin
