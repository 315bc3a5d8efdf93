// Keeps a rendering failure inside one area: the area shows a message with "Try again"
// instead of blanking the window.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { Button } from "../button/button";
import { XCircleIcon } from "../icons/icons";
import { log } from "../../../lib";
import { errorText } from "../../lib/error_text";

export interface ErrorBoundaryProps {
  children: ReactNode;
  fallback?: ReactNode;
}

interface ErrorBoundaryState {
  error: unknown;
  failed: boolean;
}

export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  state: ErrorBoundaryState = { error: null, failed: false };

  static getDerivedStateFromError(error: unknown): ErrorBoundaryState {
    return { error, failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    log.error("ErrorBoundary", "caught:", error, info.componentStack);
  }

  private readonly retry = () => this.setState({ error: null, failed: false });

  render() {
    if (!this.state.failed) return this.props.children;
    if (this.props.fallback !== undefined) return this.props.fallback;
    return <ErrorView error={this.state.error} onRetry={this.retry} />;
  }
}

function ErrorView({ error, onRetry }: { error: unknown; onRetry: () => void }) {
  return (
    <div className="flex min-h-[320px] flex-col items-center justify-center gap-3 p-6 text-center">
      <span className="flex h-12 w-12 items-center justify-center rounded-[14px] bg-nobra-red-soft text-nobra-red">
        <XCircleIcon className="h-6 w-6" />
      </span>
      <h2 className="text-[15px] font-semibold text-nobra-fg">Something went wrong</h2>
      <p className="max-w-[280px] text-[12px] break-words text-nobra-gray-400">
        {errorText(error)}
      </p>
      <Button size="sm" onClick={onRetry}>
        Try again
      </Button>
    </div>
  );
}
