#pragma once

// Small shared helpers of the panels that need no toolkit: the image host's base
// address and the filling of talent level descriptions.

#include <span>
#include <string>
#include <string_view>

namespace talmora {

// Base addresses of the image host, one per data source. Each is an https address
// ending in "/", to which catalogue image paths are appended.
struct ImageHosts {
  std::string international = "https://images.talmora.example/";
  std::string china = "https://images-cn.talmora.example/";
};

// The process-wide image host settings (the program replaces the defaults from its
// settings at start).
const ImageHosts& imageHosts();
void setImageHosts(ImageHosts hosts);

// The image base for a data source: the China mirror when cnMode, else the
// international host.
std::string getUrlEndpoint(bool cnMode);
// The image base for the calculation state's current data source.
std::string getUrlEndpoint();

// Fills the value placeholders {paramN:[F<d>][P][I]} of a talent description with
// params[N-1]: with "P" (and no "I") the value times 100 followed by "%", else the
// value itself, written with d decimals (0 without "F"); exact ties round away from
// zero. A placeholder whose number has no parameter is left as it stands; more than
// 20 decimals are written as 20.
std::string parseDesc(std::string_view templ, std::span<const double> params);

}  // namespace talmora
