// Runs the development server alone, until it is interrupted.
//   node sample/tools/serve.mjs FOLDER
import { startServer } from "./server.mjs";

await startServer(process.argv[2] ?? "build/sample");
