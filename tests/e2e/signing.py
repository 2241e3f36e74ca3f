"""Throw-away signing material for the signed-setup test: a code-signing certificate in a
password-protected PKCS#12 file, and an RFC 3161 time-stamp server on a local port (openssl ts
answers each request), both made with openssl in a folder of the test's own."""
import http.server
import subprocess
import threading
from pathlib import Path

SIGNER = "Plektra Test Signing"
TSA = "Plektra Test Time Stamps"

TSA_CONFIG = """\
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = {dir}/tsaserial
signer_cert = {dir}/tsa.pem
signer_key = {dir}/tsa-key.pem
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ordering = yes
tsa_name = yes
ess_cert_id_alg = sha256
"""


def _openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_certificate(folder, password):
    """folder/sign.pfx (key and certificate, protected by password) and folder/sign.pem (the
    certificate alone, the CA a verification trusts)."""
    folder = Path(folder).resolve()
    _openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", f"/CN={SIGNER}",
             "-addext", "extendedKeyUsage=codeSigning", "-keyout", "sign-key.pem", "-out", "sign.pem", cwd=folder)
    # The password reaches openssl through a file of the test's own, not its command line.
    pw = folder / "pfx-password"
    pw.write_text(password)
    pw.chmod(0o600)
    _openssl("pkcs12", "-export", "-inkey", "sign-key.pem", "-in", "sign.pem", "-out", "sign.pfx",
             "-passout", f"file:{pw}", cwd=folder)
    pw.unlink()
    (folder / "sign-key.pem").unlink()
    return folder / "sign.pfx", folder / "sign.pem"


class TimeStampServer:
    """An RFC 3161 time-stamp server on 127.0.0.1: `url`, `tsa_certificate` (the CA a verification
    of its stamps trusts) and `requests` (how many it answered)."""

    def __init__(self, folder):
        self.folder = Path(folder).resolve()
        self.requests = 0
        _openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", f"/CN={TSA}",
                 "-addext", "extendedKeyUsage=critical,timeStamping", "-keyout", "tsa-key.pem", "-out", "tsa.pem",
                 cwd=self.folder)
        (self.folder / "tsaserial").write_text("01\n")
        (self.folder / "tsa.cnf").write_text(TSA_CONFIG.format(dir=self.folder))
        self.tsa_certificate = self.folder / "tsa.pem"
        self.lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(min(int(self.headers.get("Content-Length", 0)), 65536))
                with server.lock:
                    answer = server.answer(query)
                self.send_response(200 if answer else 500)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(answer)))
                self.end_headers()
                self.wfile.write(answer)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def answer(self, query):
        (self.folder / "query.tsq").write_bytes(query)
        done = subprocess.run(["openssl", "ts", "-reply", "-config", str(self.folder / "tsa.cnf"),
                               "-queryfile", "query.tsq", "-out", "reply.tsr"], cwd=self.folder,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            return b""
        self.requests += 1
        return (self.folder / "reply.tsr").read_bytes()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def verify(path, ca, tsa_ca=None):
    """`osslsigncode verify` of a signed file against the certificate ca (and the time stamps'
    against tsa_ca): (exit code, its output)."""
    args = ["osslsigncode", "verify", "-CAfile", str(ca), "-in", str(path)]
    if tsa_ca:
        args[2:2] = ["-TSA-CAfile", str(tsa_ca)]
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    return done.returncode, done.stdout
