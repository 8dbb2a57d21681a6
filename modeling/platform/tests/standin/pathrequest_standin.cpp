// A scripted file-dialog program for the path request's tests. It connects
// to the socket named by its argument, keeps what it received and how the
// socket was made in $STANDIN_LOG, and answers $STANDIN_ANSWER (or
// $STANDIN_ANSWER_SIZE bytes of 'a'); with $STANDIN_SILENT it ends without
// answering, with $STANDIN_NEVER_CONNECT it waits without connecting, and
// with $STANDIN_UNTERMINATED its answer lacks the NUL byte.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::getenv("STANDIN_NEVER_CONNECT")) {
    ::sleep(60);
    return 0;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 3;
  std::vector<char> message(16384);
  const ssize_t got = ::recv(fd, message.data(), message.size(), 0);
  if (got < 0) return 4;
  struct stat st {};
  ::stat(argv[1], &st);
  if (const char* log = std::getenv("STANDIN_LOG")) {
    if (FILE* f = std::fopen(log, "wb")) {
      std::fprintf(f, "%o %s\n", static_cast<unsigned>(st.st_mode & 0777), argv[1]);
      std::fwrite(message.data(), 1, static_cast<std::size_t>(got), f);
      std::fclose(f);
    }
  }
  if (std::getenv("STANDIN_SILENT")) return 0;
  std::string answer;
  if (const char* size = std::getenv("STANDIN_ANSWER_SIZE"))
    answer.assign(static_cast<std::size_t>(std::atoi(size)), 'a');
  else if (const char* text = std::getenv("STANDIN_ANSWER"))
    answer = text;
  if (!std::getenv("STANDIN_UNTERMINATED")) answer.push_back('\0');
  ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
  ::close(fd);
  return 0;
}
