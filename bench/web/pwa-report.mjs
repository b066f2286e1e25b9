// Prints one line from a Lighthouse JSON report: the PWA category's score and each of its
// automatic checks that does not pass (manual ones are listed by Lighthouse for a person).
import fs from "node:fs";

const report = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const category = report.categories.pwa;
const automatic = category.auditRefs.map((ref) => report.audits[ref.id]).filter((a) => a.scoreDisplayMode !== "manual");
const failing = automatic.filter((a) => a.score !== 1);
console.log(`web PWA checks (Lighthouse ${report.lighthouseVersion}): score ${Math.round(category.score * 100)}, ` +
  `${automatic.length - failing.length} of ${automatic.length} automatic checks pass` +
  (failing.length ? `; failing: ${failing.map((a) => `${a.id} (${a.title})`).join(", ")}` : "") +
  `; aim: every check passes: ${failing.length ? "missed" : "met"}`);
