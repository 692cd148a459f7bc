// Fetches a small document from the web. This header needs no Qt, so logic can take the function as an argument.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class QObject;

namespace sorvan {

struct HttpRequest {
    std::string Address;  // http or https
    std::string Agent;
    std::size_t MaxBytes = 1 << 20;            // the rest of a longer document isn't waited for
    std::chrono::milliseconds TimeOut{5'000};  // for the whole exchange
};

// Goes through no proxy. Empty after any failure or error status. Needs a Qt application, whose windows stay
// alive meanwhile.
std::optional<std::string> HttpGet(const HttpRequest& request);

// The same without waiting: `done` runs later on the calling thread, with what HttpGet would have returned, unless
// `context` is gone by then.
void HttpGetLater(const HttpRequest& request, QObject& context, std::function<void(std::optional<std::string>)> done);

using HttpGetter = std::function<std::optional<std::string>(const HttpRequest&)>;

}  // namespace sorvan
