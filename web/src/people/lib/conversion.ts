// Turning leads and website inquiries into clients and bookings without making anything twice.
import { ApiError } from "../../lib";

/**
 * True only when the service answered and said no (a 4xx other than a time-out). After a
 * time-out, a dropped connection or a 5xx the service may have done the work anyway.
 */
export function isDefiniteRefusal(error: unknown): boolean {
  return (
    error instanceof ApiError && error.status >= 400 && error.status < 500 && error.status !== 408
  );
}
