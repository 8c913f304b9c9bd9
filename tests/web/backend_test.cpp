// The parts of the web backend that talk to the browser, run in the browser itself: HTTP over
// fetch against the test server's endpoints, and the preferences in localStorage. Built by
// scripts/web.sh test into build/web/site-tests/ and loaded by phone_test.mjs, which reads
// window.skrivoBackendTest = {done, passed, failures}.

#include <functional>
#include <string>
#include <vector>

#include "platform/backends/web/fetch_http_client.h"
#include "platform/backends/web/local_storage_preferences.h"
#include "platform/backends/web/web_page.h"
#include "platform/core/format.h"

namespace {

using namespace platform;

// Checks add to these from both the start-up code and the later fetch answers. Finish reads them
// once, when the last answer is in.
std::vector<std::string> failures;
int passed = 0;

// A failed check is recorded and the run goes on, so one load of the page reports every failure.
void Expect(bool ok, const std::string& what) {
    if (ok)
        ++passed;
    else
        failures.push_back(what);
}

// The done flag goes out last, so a reader that waits for it finds the count and the list already
// reported. The list stays empty when nothing failed.
void Finish() {
    std::string list;
    for (const std::string& f : failures) list += (list.empty() ? "" : "\n") + f;
    WebPage::Report("backendPassed", static_cast<double>(passed));
    WebPage::Report("backendFailures", list);
    WebPage::Report("backendDone", 1.0);
}

// Needs "count" at 41 and "left" put into storage before the page loads. The writes below change
// both, so the values must be put back before another run.
void TestPreferences() {
    std::string why;
    auto store = LocalStoragePreferences::Open("skrivo-test/", why);
    Expect(store != nullptr, "the store opens: " + why);
    // The failure is already recorded, and the checks below would go through a null pointer.
    if (!store) return;
    // What the page's script left from the previous load (see phone_test.mjs) reads back typed.
    Expect(store->GetString("left") == "from the last load\n{\"json\": 1}", "a string survives a reload");
    Expect(store->GetInt("count", -1) == 41, "an integer survives a reload");
    Expect(store->GetInt("left", 7) == 7, "a string read as an integer gives the default");
    Expect(!store->Find("foreign"), "a value this store did not write is left out");
    Expect(store->Keys() == std::vector<std::string>{"count", "left"}, "keys in byte order");
    store->SetInt("count", 42);
    store->SetString("ünïcode key", "välue");
    store->DeleteKey("left");
    // A second store under the same prefix has to read what is in storage, so these checks don't
    // rest on what the first object holds in memory.
    auto again = LocalStoragePreferences::Open("skrivo-test/", why);
    Expect(again && again->GetInt("count") == 42, "a write is in storage at once");
    Expect(again && again->GetString("ünïcode key") == "välue", "text is kept as UTF-8");
    Expect(again && !again->HasKey("left"), "a delete is in storage at once");
    struct Case {
        const char* stored;
        bool valid;
    };
    // "s:" is a valid empty string, while "i:" has no digits to read. 99999999999 is beyond the
    // largest 32-bit integer, 2147483647.
    for (const Case& c :
         {Case{"i:12", true}, Case{"i:-3", true}, Case{"s:", true}, Case{"i:", false}, Case{"i:1x", false},
          Case{"x:1", false}, Case{"", false}, Case{"i:99999999999", false}})
        Expect(LocalStoragePreferences::Decode(c.stored).has_value() == c.valid,
               Format("decode '{0}'", c.stored));
}

struct HttpCase {
    std::string name;
    HttpRequest request;
    std::function<bool(const HttpResponse&)> expected;
};

// These live outside TestHttp because the answers arrive on later frames, after it has returned.
FetchHttpClient http;
std::vector<HttpCase> cases;
int answered = 0;
bool insideGet = false;

void TestHttp(const std::string& origin) {
    // Anything with a colon counts as a full address and is used as it is; "/test/answer" gets the
    // page's origin in front.
    auto request = [&](std::string path, float timeout = 10.0f, size_t maxBytes = 1024 * 1024) {
        HttpRequest r;
        r.url = path.find(':') != std::string::npos ? path : origin + path;
        r.timeoutSeconds = timeout;
        r.maxBytes = maxBytes;
        return r;
    };
    cases = {
        {"an answer", request("/test/answer"),
         [](const HttpResponse& r) {
             return r.Ok() && r.status == 200 && r.body == "{\"country\":\"Latvia\",\"cc\":\"LV\"}";
         }},
        {"a status outside 2xx", request("/test/missing"),
         [](const HttpResponse& r) {
             return r.error == HttpError::HttpStatus && r.status == 404 && r.body.empty();
         }},
        {"an answer over the cap", request("/test/big", 10.0f, 100),
         [](const HttpResponse& r) { return r.error == HttpError::TooLarge && r.body.empty(); }},
        {"the time limit", request("/test/slow", 0.5f),
         [](const HttpResponse& r) { return r.error == HttpError::Timeout; }},
        {"no server", request("http://127.0.0.1:9/"),
         [](const HttpResponse& r) { return r.error == HttpError::Network; }},
        {"not an http address", request("file:///etc/passwd"),
         [](const HttpResponse& r) { return r.error == HttpError::InvalidUrl; }},
    };
    // Each callback keeps a reference to its element, so the vector must not grow or be replaced
    // while answers are pending.
    for (HttpCase& c : cases) {
        // Set just for the length of the call: a callback run from within Get sees it true and
        // fails the check.
        insideGet = true;
        http.Get(c.request, [&c](const HttpResponse& r) {
            Expect(!insideGet, c.name + ": the answer comes from Update, not from Get");
            Expect(c.expected(r), Format("{0}: error {1}, status {2}, {3} bytes, '{4}'", c.name,
                                         ToString(r.error), r.status, r.body.size(), r.message));
            // Counts answers, right or wrong, so a failed expectation still lets the run finish.
            ++answered;
        });
        insideGet = false;
    }
    Expect(http.Reachability() != NetworkReachability::NotReachable, "the page is online");
}

}  // namespace

int main() {
    TestPreferences();
    TestHttp(WebPage::Origin());
    WebPage::RunFrames([](double seconds) {
        http.Update(static_cast<float>(seconds));
        // Frames keep coming after the last answer, and this keeps the report to a single one.
        static bool finished = false;
        if (!finished && answered == static_cast<int>(cases.size())) {
            finished = true;
            Finish();
        }
    });
}
