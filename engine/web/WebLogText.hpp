#pragma once
#include <string>
#include <string_view>

namespace engine {

// What of an address may be written to the log: its scheme, host and port
// ("https://time.example.com:8443"), never the user name or password before the
// host, the path, the query or the fragment, which may all carry keys and
// tokens. "(not a URL)" for text that is not one.
std::string loggableUrl(std::string_view url);

// The text with every address in it ("scheme://...") cut down to loggableUrl:
// for error texts that come from elsewhere (a transport, a server) and may
// quote the address they failed on.
std::string loggableText(std::string_view text);

}  // namespace engine
