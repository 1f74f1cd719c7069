#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

#include "core/base/debug.h"
#include "game/system/httpsockets.h"
#include "game/system/sockets.h"
#include "game/system/tickclock.h"
#include "platform/clock.h"
#include "tests/fakes/loopback_server.h"
#include "tests/fakes/test_util.h"

extern char** environ;

namespace {

using testenv::LoopbackServer;
using Behaviour = testenv::LoopbackServer::Behaviour;

class HttpTest : public ::testing::Test {
  protected:
    void Start(bool manual_clock) {
        plat::SetManualClock(manual_clock);
        InitTimerInterrupt();
        ASSERT_EQ(WSock_Init(), WSOCK_OK);
        started_ = true;
    }
    void TearDown() override {
        HTTPWSOK_SetProxy("");
        if (!started_) return;
        WSock_Uninit();
        ClearTimerInterrupt();
        plat::SetManualClock(false);
    }
    static std::string Url(const LoopbackServer& server, const char* path) {
        return "http://127.0.0.1:" + std::to_string(server.Port()) + path;
    }
    bool started_ = false;
};

// Header lines of a request head, without the request line.
std::string HeaderValue(const std::string& request, const std::string& name) {
    size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "<missing>";
    at += name.size() + 4;
    return request.substr(at, request.find("\r\n", at) - at);
}

TEST_F(HttpTest, GetSendsTheSpecifiedHeadAndReturnsTheBody) {
    Start(false);
    LoopbackServer server(Behaviour::kReply,
                          "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n\r\n"
                          "hello world");
    char buffer[64];
    int length = -1;
    int64_t before = plat::CalendarTime();
    ASSERT_EQ(HTTPWSOK_SimpleGet(Url(server, "/league/table.txt?x=1").c_str(), buffer, 64, &length),
              WSOCK_OK);
    EXPECT_EQ(std::string(buffer, size_t(length)), "hello world");

    std::string request = server.Request();
    EXPECT_EQ(request.rfind("GET /league/table.txt?x=1 HTTP/1.0\r\nHost: 127.0.0.1\r\n", 0), 0u) << request;
    EXPECT_EQ(HeaderValue(request, "User-Agent"), "Velk-gfxlib/0.2 (winsock)");
    std::string date = HeaderValue(request, "Date");
    EXPECT_TRUE(std::regex_match(date, std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat), [0-9]{2} "
                                                  "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                  "[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} GMT")))
        << date;
    EXPECT_TRUE(date == HTTPDateString(before) || date == HTTPDateString(before + 1)) << date;
    EXPECT_EQ(HeaderValue(request, "Content-Length"), "<missing>");
    EXPECT_EQ(HeaderValue(request, "Authorization"), "<missing>");
    EXPECT_EQ(request.size() - 4, request.find("\r\n\r\n"));  // the head ends the request
}

TEST_F(HttpTest, PostSendsLengthTypeCredentialsAndBody) {
    Start(false);
    LoopbackServer server(Behaviour::kReply, "HTTP/1.0 201 Created\n\nstored");
    const char body[] = "score\0 3-1";  // binary-safe
    char reply[16];
    int reply_length = 0;
    ASSERT_EQ(HTTPWSOK_SimplePostAuth(Url(server, "/cgi-bin/result").c_str(), body, sizeof body - 1, reply,
                                      sizeof reply, "Aladdin", "open sesame", &reply_length),
              WSOCK_OK);
    EXPECT_EQ(std::string(reply, size_t(reply_length)), "stored");
    std::string request = server.Request();
    EXPECT_EQ(request.rfind("POST /cgi-bin/result HTTP/1.0\r\n", 0), 0u);
    EXPECT_EQ(HeaderValue(request, "Content-Length"), "10");
    EXPECT_EQ(HeaderValue(request, "Content-Type"), "application/octet-stream");
    EXPECT_EQ(HeaderValue(request, "Authorization"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), std::string(body, sizeof body - 1));
}

TEST_F(HttpTest, GetFileWritesTheBodyAndAFailureLeavesNoFile) {
    Start(false);
    std::string path = ::testing::TempDir() + "halvorn_http_get.bin";
    std::remove(path.c_str());
    {
        LoopbackServer server(Behaviour::kReply, "HTTP/1.0 200 OK\r\n\r\nfile body");
        ASSERT_EQ(HTTPWSOK_SimpleGetFile(Url(server, "/f").c_str(), path.c_str(), 100), WSOCK_OK);
        std::ifstream in(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, "file body");
    }
    {
        LoopbackServer server(Behaviour::kReply, "HTTP/1.0 200 OK\r\n\r\n0123456789");
        EXPECT_EQ(HTTPWSOK_SimpleGetFileAuth(Url(server, "/f").c_str(), path.c_str(), 5, "u", "p"),
                  WSOCK_FAILED);
        EXPECT_NE(access(path.c_str(), F_OK), 0);
    }
}

TEST_F(HttpTest, MoreDataThanTheMaximumFailsWithoutOverrun) {
    Start(false);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    int length = -1;
    {
        LoopbackServer server(Behaviour::kReply, "HTTP/1.0 200 OK\r\n\r\n0123456789");
        EXPECT_EQ(HTTPWSOK_SimpleGet(Url(server, "/").c_str(), buffer, 8, &length), WSOCK_FAILED);
        EXPECT_EQ(std::string(buffer + 8, 8), "########");
        EXPECT_EQ(length, 0);
    }
    {
        // An announced length over the maximum is refused before any data.
        LoopbackServer server(Behaviour::kReplyThenStall,
                              "HTTP/1.0 200 OK\r\nContent-Length: 1000000\r\n\r\n0123");
        EXPECT_EQ(HTTPWSOK_SimpleGet(Url(server, "/").c_str(), buffer, 8, &length), WSOCK_FAILED);
    }
}

TEST_F(HttpTest, BadRepliesGiveClearErrors) {
    Start(false);
    char buffer[64];
    int length = 0;
    struct Case {
        Behaviour behaviour;
        std::string reply;
        int expected;
    };
    const Case cases[] = {
        {Behaviour::kReply, "HTTP/1.0 404 Not Found\r\n\r\nmissing", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.0 200 OK\r\nContent-Length: 20\r\n\r\nshort", WSOCK_FAILED},
        {Behaviour::kReply, "SMTP ready\r\n\r\n", WSOCK_FAILED},
        // Status lines that each break one rule of the line and would
        // otherwise read as a good reply.
        {Behaviour::kReply, "XTTP/1.0 200 OK\r\n\r\nok", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/ 1.0 200 OK\r\n\r\nok", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.+0 200 OK\r\n\r\nok", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1000.0 200 OK\r\n\r\nok", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.1000 200 OK\r\n\r\nok", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.0 2x0 OK\r\n\r\n", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.0 20x OK\r\n\r\nok", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.0 200 OK\r\nContent-Length: -2\r\n\r\nok", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.0 200 OK\r\nContent-Length: lots\r\n\r\n", WSOCK_FAILED},
        {Behaviour::kReply, "HTTP/1.0 200 OK\r\nServer: x", WSOCK_NOENDOFLINE},
        {Behaviour::kReply, "", WSOCK_NOENDOFLINE},
        {Behaviour::kCloseAtOnce, "", WSOCK_NOENDOFLINE},
        {Behaviour::kReply, "HTTP/1.0 200 " + std::string(3000, 'x') + "\r\n\r\n", WSOCK_LINEFULL},
        {Behaviour::kReply, "HTTP/1.0 200 OK\r\nX: " + std::string(5000, 'y') + "\r\n\r\n", WSOCK_LINEFULL},
    };
    for (const Case& c : cases) {
        LoopbackServer server(c.behaviour, c.reply);
        int code = HTTPWSOK_SimpleGet(Url(server, "/").c_str(), buffer, sizeof buffer, &length);
        // A server that closes at once may reset the connection instead.
        if (c.behaviour == Behaviour::kCloseAtOnce && code == WSOCK_FAILED) code = WSOCK_NOENDOFLINE;
        EXPECT_EQ(code, c.expected) << c.reply.substr(0, 40);
    }
}

TEST_F(HttpTest, OtherMajorVersionIsOnlyAWarning) {
    Start(false);
    LoopbackServer server(Behaviour::kReply, "HTTP/2.0 200 OK\r\n\r\nok");
    char buffer[8];
    int length = 0;
    StdoutCapture out;
    int code = HTTPWSOK_SimpleGet(Url(server, "/").c_str(), buffer, sizeof buffer, &length);
    std::string text = out.Text();
    EXPECT_EQ(code, WSOCK_OK);
    EXPECT_NE(text.find("Warning: HTTPWSOK_Request(): HTTP major version not 1 (was HTTP/2.0)"),
              std::string::npos);
}

TEST_F(HttpTest, TooManyReplyHeadersAreRefused) {
    Start(false);
    std::string reply = "HTTP/1.0 200 OK\r\n";
    for (int i = 0; i <= HTTPWSOK_MAX_HEADERS; ++i) reply += "X-" + std::to_string(i) + ": y\r\n";
    reply += "\r\n";
    LoopbackServer server(Behaviour::kReply, reply);
    char buffer[8];
    int length = 0;
    EXPECT_EQ(HTTPWSOK_SimpleGet(Url(server, "/").c_str(), buffer, sizeof buffer, &length), WSOCK_FAILED);
}

TEST_F(HttpTest, StallingServersTimeOut) {
    Start(true);
    char buffer[64];
    int length = 0;
    for (Behaviour b : {Behaviour::kStall, Behaviour::kReplyThenStall}) {
        LoopbackServer server(b, "HTTP/1.0 200 OK\r\n\r\npart");
        uint32_t start = GetTimerTicks();
        EXPECT_EQ(HTTPWSOK_SimpleGet(Url(server, "/").c_str(), buffer, sizeof buffer, &length),
                  WSOCK_TIMEOUT);
        // Each wait (connect, reply head, body) gives up after its own timeout;
        // on a loaded machine the reply can reach us late inside the head wait,
        // so bound the whole call by all three rather than two.
        EXPECT_LE(GetTimerTicks() - start, 3 * HTTPWSOK_TIMEOUT);
    }
}

TEST_F(HttpTest, RefusedConnectionFails) {
    Start(false);
    char buffer[8];
    int length = 0;
    std::string url = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/";
    EXPECT_EQ(HTTPWSOK_SimpleGet(url.c_str(), buffer, sizeof buffer, &length), WSOCK_FAILED);
}

TEST_F(HttpTest, BadUrlsAndCredentialsFailBeforeConnecting) {
    Start(false);
    char buffer[8];
    int length = 0;
    EXPECT_EQ(HTTPWSOK_SimpleGet("ftp://127.0.0.1/", buffer, 8, &length), WSOCK_FAILED);
    EXPECT_EQ(HTTPWSOK_SimpleGet("http://127.0.0.1:99999/", buffer, 8, &length), WSOCK_FAILED);
    EXPECT_EQ(HTTPWSOK_SimpleGet("http://127.0.0.1:/", buffer, 8, &length), WSOCK_FAILED);
    EXPECT_EQ(HTTPWSOK_SimpleGetAuth("http://127.0.0.1:1/", buffer, 8, &length, "a:b", "c"), WSOCK_NETDOWN);
}

TEST_F(HttpTest, ProxyGetsTheWholeUrlInTheRequestLine) {
    Start(false);
    EXPECT_EQ(HTTPWSOK_SetProxy("proxy.example:8080"), WSOCK_FAILED);  // "." is not allowed
    LoopbackServer server(Behaviour::kReply, "HTTP/1.0 200 OK\r\n\r\nvia proxy");
    std::string proxy = "localhost:" + std::to_string(server.Port());
    ASSERT_EQ(HTTPWSOK_SetProxy(proxy.c_str()), WSOCK_OK);
    char buffer[16];
    int length = 0;
    // The origin's name is only ever sent to the proxy, never resolved.
    ASSERT_EQ(HTTPWSOK_SimpleGet("http://origin.invalid:81/a/b", buffer, sizeof buffer, &length), WSOCK_OK);
    EXPECT_EQ(std::string(buffer, size_t(length)), "via proxy");
    std::string request = server.Request();
    EXPECT_EQ(request.rfind("GET http://origin.invalid:81/a/b HTTP/1.0\r\nHost: origin.invalid\r\n", 0), 0u)
        << request;
}

TEST(HttpText, BasicAuthorizationLine) {
    char line[HTTP_AUTH_LINE_SIZE];
    ASSERT_EQ(HTTPBasicAuthHeader(line, "Aladdin", "open sesame"), WSOCK_OK);
    EXPECT_STREQ(line, "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    ASSERT_EQ(HTTPBasicAuthHeader(line, "ab", "c"), WSOCK_OK);  // "ab:c", no padding
    EXPECT_STREQ(line, "Authorization: Basic YWI6Yw==");
    ASSERT_EQ(HTTPBasicAuthHeader(line, "abcdefghijklmnop", "ABCDEFGHIJKLMNOP"), WSOCK_OK);
    EXPECT_STREQ(line, "Authorization: Basic YWJjZGVmZ2hpamtsbW5vcDpBQkNERUZHSElKS0xNTk9Q");
    std::strcpy(line, "untouched");
    EXPECT_EQ(HTTPBasicAuthHeader(line, "abcdefghijklmnopq", "x"), WSOCK_NETDOWN);
    EXPECT_EQ(HTTPBasicAuthHeader(line, "x", "abcdefghijklmnopq"), WSOCK_NETDOWN);
    EXPECT_EQ(HTTPBasicAuthHeader(line, "us:er", "x"), WSOCK_NETDOWN);
    EXPECT_STREQ(line, "untouched");
}

TEST(HttpText, DateStringInUtc) {
    EXPECT_STREQ(HTTPDateString(0), "Thu, 01 Jan 1970 00:00:00 GMT");
    EXPECT_STREQ(HTTPDateString(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_STREQ(HTTPDateString(951782400), "Tue, 29 Feb 2000 00:00:00 GMT");
}

TEST(HttpText, ProxyNames) {
    EXPECT_TRUE(HTTPProxyNameIsValid("cache-1:3128"));
    EXPECT_FALSE(HTTPProxyNameIsValid("cache 1"));
    EXPECT_FALSE(HTTPProxyNameIsValid("10.0.0.1:80"));
    EXPECT_TRUE(HTTPProxyNameIsValid(std::string(126, 'a').c_str()));
    EXPECT_FALSE(HTTPProxyNameIsValid(std::string(127, 'a').c_str()));
}

TEST(HttpDeathTest, UrlWithoutEndOfHostName) {
    EXPECT_FATAL(
        {
            char buffer[4];
            int length;
            HTTPWSOK_SimpleGet("http://127.0.0.1", buffer, 4, &length);
        },
        "Cannot find end of hostname in URL");
}

// A custom callback sees every step and may stop the request.
struct Recorder {
    std::string steps;
    int cancel_at = 0;
};
int RecordingCallback(HTTPWSOK_CallbackRecord* cb) {
    Recorder* r = static_cast<Recorder*>(cb->User);
    r->steps += std::to_string(cb->Reason);
    if (cb->Reason == r->cancel_at) {
        cb->Error = WSOCK_NOENDOFLINE;
        return HTTPWSOK_CB_CANCEL;
    }
    return HTTPWSOK_CB_NOTHANDLED;
}

TEST_F(HttpTest, CustomCallbackSeesEveryStepAndCanCancel) {
    Start(false);
    {
        LoopbackServer server(Behaviour::kReply, "HTTP/1.0 200 OK\r\nA: 1\r\n\r\ndata");
        Recorder recorder;
        DebugSetLevel(DEBUG_NETWORK, 100);
        StdoutCapture out;
        int code = HTTPWSOK_Request(Url(server, "/").c_str(), "GET", RecordingCallback, &recorder);
        std::string text = out.Text();
        DebugSetLevel(DEBUG_NETWORK, 0);
        EXPECT_EQ(code, WSOCK_OK);
        // Three header asks (two default lines, then none), body, status, one
        // header, data (possibly in pieces), done.
        EXPECT_TRUE(std::regex_match(recorder.steps, std::regex("1112345+6"))) << recorder.steps;
        EXPECT_NE(text.find("Warning: HTTPWSOK_CB_Default(): skipping 4 bytes of data"), std::string::npos);
    }
    {
        LoopbackServer server(Behaviour::kReply, "HTTP/1.0 200 OK\r\n\r\ndata");
        Recorder recorder;
        recorder.cancel_at = HTTPWSOK_REASON_STATUS;
        EXPECT_EQ(HTTPWSOK_Request(Url(server, "/").c_str(), "GET", RecordingCallback, &recorder),
                  WSOCK_NOENDOFLINE);
        EXPECT_EQ(recorder.steps, "11123");
    }
}

// The real-server check: Python's http.server on loopback, with a handler
// that insists on basic authentication and echoes what it was sent.
constexpr const char* kPythonServer = R"PY(
import base64, http.server, sys
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def log_message(self, *args):
        pass
    def do_GET(self):
        want = "Basic " + base64.b64encode(b"manager:s3cret").decode()
        if self.headers.get("Authorization") != want:
            self.send_response(401)
            self.send_header("WWW-Authenticate", 'Basic realm="club"')
            self.end_headers()
            return
        body = (self.requestline + "\n" + str(self.headers)).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

class PythonServer {
  public:
    PythonServer() {
        int out[2];
        if (access("/usr/bin/python3", X_OK) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-c"),
                        const_cast<char*>(kPythonServer), nullptr};
        if (posix_spawn(&pid_, "/usr/bin/python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        if (in != nullptr && std::fscanf(in, "%d", &port_) != 1) port_ = 0;
        if (in != nullptr) std::fclose(in);
    }
    ~PythonServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    int Port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST_F(HttpTest, RealServerSeesTheRequestAndChecksBasicAuthentication) {
    Start(false);
    PythonServer server;
    ASSERT_GT(server.Port(), 0) << "python3 http.server did not start";
    std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    char buffer[2048];
    int length = 0;
    ASSERT_EQ(HTTPWSOK_SimpleGetAuth((base + "/fixtures.txt").c_str(), buffer, sizeof buffer - 1, &length,
                                     "manager", "s3cret"),
              WSOCK_OK);
    std::string seen(buffer, size_t(length));
    EXPECT_EQ(seen.rfind("GET /fixtures.txt HTTP/1.0\n", 0), 0u) << seen;
    EXPECT_NE(seen.find("Host: 127.0.0.1\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("User-Agent: Velk-gfxlib/0.2 (winsock)\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\nDate: "), std::string::npos) << seen;
    EXPECT_EQ(HTTPWSOK_SimpleGetAuth((base + "/fixtures.txt").c_str(), buffer, sizeof buffer, &length,
                                     "manager", "wrong"),
              WSOCK_FAILED);
    EXPECT_EQ(HTTPWSOK_SimpleGet((base + "/fixtures.txt").c_str(), buffer, sizeof buffer, &length),
              WSOCK_FAILED);
}

}  // namespace
